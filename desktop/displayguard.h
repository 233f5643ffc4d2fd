#pragma once

/// \file A guard around opening the display, so that a session without one gets one line and status
/// 1 in place of Qt's abort.

// Watches QApplication open the display. Qt aborts when it cannot open one, with a
// core file and a hint to reinstall; instead the program says in one line that it
// needs a graphical display and ends with status 1. Until release(), Qt's messages
// are held back so that this line is all a user sees; afterwards they go out as usual.
class DisplayGuard
{
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

    // The application is up: pass on what Qt said meanwhile, and whatever it says next.
    void release();

private:
    bool watching_ = true;
};
