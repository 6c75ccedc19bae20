// Speaker and delays. Headless they take no time but tones are recorded.
#pragma once

namespace platform {

void Tone(int hz, int ms);  // sounds, then silence
void Delay(int ms);

}  // namespace platform
