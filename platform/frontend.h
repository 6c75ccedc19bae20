// The one interface between the platform layer and its two front ends.
#pragma once

namespace platform {

struct Frontend {
  virtual ~Frontend() = default;
  virtual bool KeyWaiting() = 0;       // a key can be read without waiting
  virtual unsigned char NextKey() = 0; // blocks; shows the screen first
  virtual void Tone(int hz, int ms) = 0;
  virtual void Delay(int ms) = 0;
  virtual void Shutdown() = 0;         // idempotent
  virtual void AtExit() = 0;           // last words before the process ends
};

// The front end in use; null before Start.
Frontend* CurrentFrontend();
void SetFrontend(Frontend* fe);

}  // namespace platform
