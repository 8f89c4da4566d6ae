// The one way out of the program: everything that waits or reaches the
// outside world goes through the Host that the presentation attaches. The
// emulated console itself is plain data and stays deterministic.
#pragma once

#include <climits>
#include <cstdint>
#include <stdexcept>

struct Console;

// A reading of the system clock, local time, Gregorian date.
struct ClockReading {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // Blocks until the user types a key and returns the raw keystroke: scan
    // code in the high byte, character code in the low byte. May throw
    // QuitRequested (window closed, the process told to stop).
    virtual uint16_t waitKeystroke() = 0;

    // Returns true and stores the keystroke when one is waiting; never blocks.
    // May throw QuitRequested.
    virtual bool pollKeystroke(uint16_t& keystroke) = 0;

    // Hands over, one at a time and in the order typed, the keystrokes the
    // host holds once a tone or a wait has ended: the keyboard buffer keeps
    // them, as the PC's buffer filled while the program sounded or paused,
    // and a prompt that follows does not discard them. A host whose keys
    // are typed only when the program asks for one (a script) holds none.
    // Never blocks. May throw QuitRequested.
    virtual bool takeKeystrokeTypedMeanwhile(uint16_t& keystroke) {
        (void)keystroke;
        return false;
    }

    // Shows the display as it stands. Called before the program waits for
    // or polls a key and before a tone; a host may skip frames.
    virtual void present(const Console& console) = 0;

    // Sounds frequencyHz (0: silence) for durationHundredths of a second and
    // returns when that time has passed. Never a busy wait.
    virtual void tone(int frequencyHz, int durationHundredths) = 0;

    // The system date and time of day.
    virtual ClockReading clock() = 0;

    // Tells the user, outside the display, what a command that leaves no
    // trace on it did ("saved screen set MYSET.SCR"); a window shows it in
    // its title for a while. Hosts without such a place ignore it.
    virtual void announce(const char* text) { (void)text; }

    // Lets milliseconds pass with the display shown as last presented, so
    // that a step of a long operation can be watched (a continuous zoom
    // pauses through it after every step). A host with a window keeps
    // handling its events meanwhile and may return early once a key has
    // been typed; the program reads keys after the wait. May throw
    // QuitRequested. Without a wait of its own, a host waits in silence.
    virtual void wait(int milliseconds) { tone(0, (milliseconds + 9) / 10); }

    // False once no key can ever come to a look at the keyboard: a host
    // whose keys run out, or whose next key is for a wait for a key (a
    // script), says so, and a wait that only a key could end (a print the
    // printer holds up) is given up.
    virtual bool keysMayCome() { return true; }

    // Waits up to milliseconds for fd (a printer's pipe or device that held
    // a print up) to take bytes again: > 0 it does (or it has an error the
    // next write reports), 0 the time ran out, < 0 the wait failed. A host
    // with a window keeps handling its events meanwhile. May throw
    // QuitRequested, so that a quit during a held-up print ends the program
    // and saves. Without a wait of its own, a host looks through the file
    // layer.
    virtual int waitWritable(int fd, int milliseconds);

    // Sounds one of the program's beeps: a key refused (the short beep), an
    // error (the long one) or a notice that long work has ended (the short
    // beep too). A host that cannot tell them apart by ear sounds the tone.
    enum class Beep { refused, error, notice };
    virtual void beep(Beep kind, int frequencyHz, int durationHundredths) {
        (void)kind;
        tone(frequencyHz, durationHundredths);
    }

    // Tells the host whether the waits for a key that follow are the main
    // display's wait for a command (true) or not (false: a dialog, a
    // question, a message waiting for a key). A host that types keys from a
    // script tells by it where the script ran out.
    virtual void atMainDisplay(bool waiting) { (void)waiting; }

    // Gives the host the link of the screen on display (the parameters
    // after '#' in the page's address) each time the main display is about
    // to wait for a command; empty when the screen has no zero and target
    // date for a link to carry. A host that copies or writes links keeps
    // the latest; the text is valid only during the call.
    virtual void screenLink(const char* link) { (void)link; }

    // Gives the host the program's way to save its screens where the end
    // saves them, while it goes on (null: the screens are not in place). A
    // host whose program may be ended without notice (a browser tab that
    // is hidden and then killed with the browser) calls it from a wait for
    // a key once its user has left it.
    virtual void screensSaver(void (*save)()) { (void)save; }
};

// Thrown by a host when the user or the system ends the program from
// outside; the shell answers it as a confirmed Quit without waiting for keys.
struct QuitRequested : std::runtime_error {
    QuitRequested() : std::runtime_error("quit requested") {}
};

// Thrown by a host that ends the run where it stands instead of answering
// (a test driver whose key script has run out or gone wrong): the program
// unwinds without doing anything more, not even saving, and whoever started
// it on that host asks the host why. Not a std::exception, so that nothing
// in the program takes it for an error of its own. QuitRequested and this
// are the only exceptions a host throws into the program.
struct RunAbandoned {};

// The host in use. The program never runs without one; tests attach theirs.
void attachHost(Host* host);
Host& host();
bool hostAttached();

// The printer: the file or device every print is appended to, PRINTER.TXT in
// the working directory unless the presentation names another before the
// program starts. False when the path is empty or too long; the printer is
// then left as it was.
bool setPrinterPath(const char* path);
// Why the printer cannot be used, or nullptr: it is the screen-set file the
// program loads at start and saves at exit (by its name in the working
// directory or as the same file), which prints would destroy. Either host
// refuses such a printer at start, once the working directory is chosen.
const char* printerProblem();

// The screen set a run starts from, and whether it saves the set at its
// end, as the presentation chooses before the program starts (a batch run
// wants a known start and a data folder left as it was). The program's own
// reset keeps the choice, as it keeps the printer.
enum class StartingSet {
    lastSaved,      // the set saved when the program last ended, as always
    demonstration,  // the demonstration screens, as if no set had been saved
    givenFile,      // the set in a given file, which the run only reads
};
struct ScreenSetChoice {
    StartingSet start = StartingSet::lastSaved;
    const char* file = "";    // for givenFile
    bool saveAtExit = true;   // false: neither the end nor a stop from outside saves
};
// False when the file's path is empty or too long; the choice is then left
// as it was.
bool chooseScreenSets(StartingSet start, const char* file, bool saveAtExit);
ScreenSetChoice screenSetChoice();

// The run's log, where the host keeps one (its path, as from the data
// directory or absolute; empty: none), so that nothing the program writes
// goes over it. False when the path is too long.
bool chooseLogFile(const char* path);
const char* logPath();
// The key script the host reads the keys from, where it is a file (its path,
// as for the log; empty: none), so that nothing the program writes goes
// over it. False when the path is too long.
bool chooseKeyScriptFile(const char* path);
const char* keyScriptPath();
// Why the file at path cannot be the run's log, or nullptr: it is one of
// the program's other files (the screen set saved at exit, the set the run
// starts from, the printer's file, or any file that holds a screen set),
// which the log would destroy.
const char* logProblem(const char* path);
// Why a file the host writes of its own (a picture or a text of the display)
// cannot go to path, or nullptr: it is one of the program's files, the log
// and the key script among them, which it would destroy.
const char* hostOutputProblem(const char* path);

// What the presentation chose before the program started, and the host it
// attached, in one place: the program's own reset (resetProgram) keeps all
// of it, and a test puts a fresh one back with resetPresentation().
struct Presentation {
    Host* host = nullptr;
    char printerPath[PATH_MAX] = "";  // empty: PRINTER.TXT
    StartingSet start = StartingSet::lastSaved;
    char startingFile[PATH_MAX] = "";
    bool saveAtExit = true;
    char logPath[PATH_MAX] = "";      // empty: the host keeps no log
    char keyScriptPath[PATH_MAX] = "";  // empty: the keys come from no file
};
extern Presentation presentation;
// A fresh presentation (no host, PRINTER.TXT, the last saved set, no log),
// the real file system in place of any a test put there, and no printer
// held open.
void resetPresentation();

// The local date and time of the machine the program runs on: what a host
// answers clock() with when it keeps no clock of its own.
ClockReading systemClock();
