// The one interface between the platform layer and its two front ends, and
// the bookkeeping of when the virtual screen was last shown, which decides
// when a program at work shows its progress.
#pragma once

namespace platform {

struct Frontend {
  virtual ~Frontend() = default;
  virtual bool KeyWaiting() = 0;       // a key can be read without waiting
  virtual unsigned char NextKey() = 0; // blocks; shows the screen first
  virtual void Present() = 0;          // shows the virtual screen now (changed cells only)
  virtual void Tone(int hz, int ms) = 0;
  virtual void Delay(int ms) = 0;
  virtual void Shutdown() = 0;         // idempotent
  virtual void AtExit() = 0;           // last words before the process ends
};

// The front end in use; null before Start.
Frontend* CurrentFrontend();
void SetFrontend(Frontend* fe);

// The screen calls ScreenWritten after every change; after a quiet spell of
// QuietMs the change is shown at once. Pulse shows a change PulseMs after the
// last showing. Front ends call ScreenShown whenever they have shown it.
constexpr long QuietMs = 100;
constexpr long PulseMs = 50;
void ScreenWritten();
void ScreenShown();
bool ScreenChangedSinceShown();
// Test hook: the monotonic clock reads ms from now on; a negative value
// gives the real clock back.
void SetClockForTest(long ms);

}  // namespace platform
