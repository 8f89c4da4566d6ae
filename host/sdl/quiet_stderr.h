// Keeps what libraries write on standard error while SDL probes for a
// display and a sound device (ALSA's "cannot find card", the Wayland
// client's complaints about XDG_RUNTIME_DIR) off the user's terminal: the
// program says itself, in one line, what it could not have.
#pragma once

class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;
};
