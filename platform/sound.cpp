// Speaker and delays go to the front end: the terminal rings and waits,
// headless only records.
#include "platform/sound.h"

#include "platform/frontend.h"

namespace platform {

void Tone(int hz, int ms) { CurrentFrontend()->Tone(hz, ms); }
void Delay(int ms) { CurrentFrontend()->Delay(ms); }

}  // namespace platform
