/* The soak: runs the game in the X server of DISPLAY and plays it at random for a given time, from a seed
 * it prints, so a failing run can be replayed. Pointer moves, clicks and drags lean toward the menu's
 * buttons, the dialogs' controls and the board; keys, the focus lost and regained, the window minimised
 * and restored and now and then a close request come between them. The game is killed at random moments
 * and started again on the same save folder, and the settings file is checked after every end. A hang (a
 * picture that input no longer changes, with no CPU time spent), a crash, a failed clean end and any
 * sanitizer report fail the run. The screens and dialogs the game says it showed are counted. Some lives
 * start through the developer launcher instead, on screens random play seldom reaches (a story level, the
 * bonus round, a duel, the study...), in a save folder of their own; on a story level, whose board it
 * prints each time play waits, a real chain is drawn now and then, so levels are won and lost. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { GameWidth = 800, GameHeight = 600 };
enum { MaxNames = 128, NameBytes = 96, LineBytes = 512 };
enum { BoardSize = 10, MaxChain = 8, MaxDevWords = 8 };
/* The picture must change within this long of input, or the game must spend CPU time. */
static const double QuietLimitSeconds = 60.0;
/* A picture frozen this long fails the run even while the game spends CPU time: a loop that never ends. */
static const double FrozenLimitSeconds = 120.0;
static const double WindowWaitSeconds = 180.0;
static const double CleanEndSeconds = 30.0;
static const double WatchEverySeconds = 2.0;

struct Options {
    const char* game;
    const char* gameFolder;
    const char* dataHome;
    const char* checker;
    const char* logs;
    const char* ggdev;     /* the developer launcher, or none */
    const char* ggdevHome; /* its lives' save and temporary folders */
    double seconds;
    uint64_t seed;
    int kills;
    double killMin, killMax;
};

struct Names {
    char name[MaxNames][NameBytes];
    int count[MaxNames];
    int used;
};

struct Game {
    pid_t pid;
    int out; /* the game's stdout: its screen report */
    char errPath[512];
    char line[LineBytes];
    size_t lineUsed;
    Window window;
    double started;
    double lastPictureChange, lastCpuChange, lastWatch;
    uint64_t pictureHash;
    unsigned long long cpuTicks;
    char screen[NameBytes];
    double dialogSeen; /* when the last dialog opened */
    int askedForName;  /* a dialog that asks for a profile's name has opened */
    int run;
    int dev;                              /* started through the launcher */
    char board[BoardSize][BoardSize + 1]; /* the launcher's last printed board */
    int boardRow;                         /* the next row to read, or -1 */
    int boardFresh;                       /* printed and not played since */
    int boardSeen;                        /* a board was printed in this life */
};

struct Totals {
    unsigned long long inputs;
    int starts, devStarts, chains, kills, ownEnds, closeRequests, profilesChecked, checks;
    struct Names screens, dialogs, levelMoments;
};

static struct Options options;
static struct Totals totals;
static Display* display;
static uint64_t rngState;
static double startTime;
static int failed;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    printf("soak [%7.1f s] ", now() - startTime);
    vprintf(format, args);
    printf("\n");
    fflush(stdout);
    va_end(args);
}

static void fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    printf("soak [%7.1f s] FAIL: ", now() - startTime);
    vprintf(format, args);
    printf(" (seed %llu)\n", (unsigned long long)options.seed);
    fflush(stdout);
    va_end(args);
    failed = 1;
}

/* splitmix64: small, and the same sequence from the same seed everywhere. */
static uint64_t nextRandom(void) {
    uint64_t z = (rngState += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

static int below(int n) {
    return (int)(nextRandom() % (uint64_t)n);
}

static int between(int low, int high) {
    return low + below(high - low + 1);
}

static double uniform(double low, double high) {
    return low + (high - low) * (double)(nextRandom() >> 11) / 9007199254740992.0;
}

static void sleepSeconds(double seconds) {
    struct timespec t = {(time_t)seconds, (long)((seconds - (double)(time_t)seconds) * 1e9)};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

static void note(struct Names* names, const char* name, const char* kind) {
    for (int i = 0; i < names->used; ++i) {
        if (strcmp(names->name[i], name) == 0) {
            ++names->count[i];
            return;
        }
    }
    if (names->used == MaxNames)
        return;
    snprintf(names->name[names->used], NameBytes, "%s", name);
    names->count[names->used++] = 1;
    say("first %s: %s", kind, name);
}

/* ---- the X side ---- */

static int ignoreXErrors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static long windowPid(Window window) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = -1;
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 1 && format == 32)
        pid = (long)*(unsigned long*)data;
    if (data)
        XFree(data);
    return pid;
}

static int titled(Window window, const char* prefix) {
    char* name = NULL;
    int match = 0;
    if (XFetchName(display, window, &name) && name)
        match = strncmp(name, prefix, strlen(prefix)) == 0;
    if (name)
        XFree(name);
    return match;
}

/* The game's own window: titled as the game titles it and owned by its process. */
static Window findGameWindow(pid_t pid) {
    Window root, parent, *children = NULL, found = 0;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        if (windowPid(children[i]) == pid && titled(children[i], "Glyph Garden"))
            found = children[i];
    if (children)
        XFree(children);
    return found;
}

/* Where a point of the game's 800 by 600 picture lies on the root window. */
static void toRoot(Window window, int x, int y, int* rootX, int* rootY) {
    XWindowAttributes attributes;
    Window child;
    int originX = 0, originY = 0;
    int width = GameWidth, height = GameHeight;
    if (XGetWindowAttributes(display, window, &attributes)) {
        width = attributes.width;
        height = attributes.height;
    }
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &originX, &originY, &child);
    *rootX = originX + x * width / GameWidth;
    *rootY = originY + y * height / GameHeight;
}

static void pointerTo(const struct Game* game, int x, int y) {
    int rootX, rootY;
    toRoot(game->window, x, y, &rootX, &rootY);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    XFlush(display);
    ++totals.inputs;
}

static void button(unsigned int which, int down) {
    XTestFakeButtonEvent(display, which, down, CurrentTime);
    XFlush(display);
    ++totals.inputs;
}

static void key(KeySym symbol) {
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (!code)
        return;
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    totals.inputs += 2;
}

static void focusGame(const struct Game* game) {
    XSetInputFocus(display, game->window, RevertToPointerRoot, CurrentTime);
    XFlush(display);
}

static void closeRequest(const struct Game* game) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = game->window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, game->window, False, NoEventMask, &event);
    XFlush(display);
    ++totals.inputs;
    ++totals.closeRequests;
}

/* A hash of the window's picture; 0 when it cannot be read (unmapped, gone). */
static uint64_t pictureHash(const struct Game* game) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, game->window, &attributes) || attributes.map_state != IsViewable)
        return 0;
    XImage* image = XGetImage(display, game->window, 0, 0, (unsigned)attributes.width,
                              (unsigned)attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    uint64_t hash = 1469598103934665603ull;
    const size_t bytes = (size_t)image->bytes_per_line * (size_t)image->height;
    for (size_t i = 0; i < bytes; ++i)
        hash = (hash ^ (unsigned char)image->data[i]) * 1099511628211ull;
    XDestroyImage(image);
    return hash ? hash : 1;
}

/* ---- the game process ---- */

static unsigned long long cpuTicks(pid_t pid) {
    char path[64], text[1024];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* file = fopen(path, "r");
    if (!file)
        return 0;
    const size_t got = fread(text, 1, sizeof text - 1, file);
    fclose(file);
    text[got] = '\0';
    /* The fields after the name, which may hold spaces, in brackets: utime and stime are 14 and 15. */
    const char* field = strrchr(text, ')');
    unsigned long long user = 0, system = 0;
    if (field &&
        sscanf(field + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) == 2)
        return user + system;
    return 0;
}

static void settingsPath(char* out, size_t size, const char* suffix) {
    snprintf(out, size, "%s/Glyph Garden/data5.cnf%s", options.dataHome, suffix);
}

/* The launcher's entries, by weight: story levels most, one of them the fourth that leads to the bonus
 * round when won, the first with the walkthrough and tips, and the screens random play cannot reach. */
struct DevEntry {
    const char* words; /* its numbers drawn from the ranges, in turn */
    int weight;
    int ranges[3][2];
};
static const struct DevEntry devEntries[] = {
    {"story %d %d %d", 35, {{1, 6}, {1, 7}, {1, 3}}},
    {"story 1 4 1", 15, {{0, 0}}},
    {"story 1 1 1 --tips", 6, {{0, 0}}},
    {"bonus %d", 9, {{1, 7}}},
    {"duel human adept --count 5", 6, {{0, 0}}},
    {"duel adept master --speed 4 --count 5", 6, {{0, 0}}},
    {"study rich", 6, {{0, 0}}},
    {"cut %d", 6, {{0, 6}}},
    {"tutorial", 6, {{0, 0}}},
    {"duel-setup", 5, {{0, 0}}},
};

static void pickDevEntry(char* line, size_t size) {
    const int count = (int)(sizeof devEntries / sizeof devEntries[0]);
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += devEntries[i].weight;
    int roll = below(total), chosen = 0;
    while (roll >= devEntries[chosen].weight)
        roll -= devEntries[chosen++].weight;
    const struct DevEntry* const entry = &devEntries[chosen];
    int numbers[3];
    for (int i = 0; i < 3; ++i)
        numbers[i] = between(entry->ranges[i][0], entry->ranges[i][1]);
    snprintf(line, size, entry->words, numbers[0], numbers[1], numbers[2]);
}

/* The program and its arguments for the next life: one in four through the launcher, when there is one. */
static int pickCommand(char* line, size_t size, char* words[MaxDevWords + 2]) {
    const int dev = options.ggdev && below(4) == 0;
    int count = 0;
    words[count++] = (char*)(dev ? options.ggdev : options.game);
    if (dev) {
        pickDevEntry(line, size);
        for (char* word = strtok(line, " "); word && count <= MaxDevWords; word = strtok(NULL, " "))
            words[count++] = word;
    }
    words[count] = NULL;
    return dev;
}

static int startGame(struct Game* game) {
    char line[128];
    char* words[MaxDevWords + 2];
    const int dev = pickCommand(line, sizeof line, words);
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return 0;
    ++totals.starts;
    totals.devStarts += dev;
    game->run = totals.starts;
    game->dev = dev;
    if (dev) {
        char shown[256] = "";
        for (int i = 1; words[i]; ++i)
            snprintf(shown + strlen(shown), sizeof shown - strlen(shown), " %s", words[i]);
        say("run %d through the launcher:%s", game->run, shown);
    }
    snprintf(game->errPath, sizeof game->errPath, "%s/game-%d.err", options.logs, game->run);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], 1);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const int err = open(game->errPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (err >= 0)
            dup2(err, 2);
        if (chdir(options.gameFolder) != 0)
            _exit(127);
        setenv("XDG_DATA_HOME", dev ? options.ggdevHome : options.dataHome, 1);
        if (dev)
            setenv("TMPDIR", options.ggdevHome, 1);
        setenv("GG_REPORT_SCREENS", "1", 1);
        execv(words[0], words);
        _exit(127);
    }
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        return 0;
    }
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    game->pid = pid;
    game->out = pipeEnds[0];
    game->lineUsed = 0;
    game->window = 0;
    game->started = now();
    game->lastPictureChange = game->lastCpuChange = game->lastWatch = game->started;
    game->pictureHash = 0;
    game->cpuTicks = 0;
    game->screen[0] = '\0';
    game->dialogSeen = -1e9;
    game->askedForName = 0;
    game->boardRow = -1;
    game->boardFresh = game->boardSeen = 0;
    return 1;
}

static void readReportLine(struct Game* game, const char* line) {
    if (game->boardRow >= 0 && strlen(line) == BoardSize) {
        snprintf(game->board[game->boardRow], sizeof game->board[0], "%s", line);
        if (++game->boardRow == BoardSize) {
            game->boardRow = -1;
            game->boardFresh = game->boardSeen = 1;
        }
        return;
    }
    game->boardRow = -1;
    if (game->dev && strcmp(line, "board") == 0) {
        game->boardRow = 0;
    } else if (strncmp(line, "screen: ", 8) == 0) {
        snprintf(game->screen, sizeof game->screen, "%s", line + 8);
        game->dialogSeen = -1e9;
        note(&totals.screens, line + 8, "screen");
    } else if (strncmp(line, "dialog: ", 8) == 0) {
        game->dialogSeen = now();
        game->askedForName = strstr(line, "Profile") && (strstr(line, "New") || strstr(line, "Rename"));
        note(&totals.dialogs, line + 8, "dialog");
    } else if (strncmp(line, "level: ", 7) == 0) {
        note(&totals.levelMoments, line + 7, "story level moment");
    }
}

static void readReport(struct Game* game) {
    char chunk[1024];
    ssize_t got;
    while ((got = read(game->out, chunk, sizeof chunk)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            if (chunk[i] == '\n' || game->lineUsed == LineBytes - 1) {
                game->line[game->lineUsed] = '\0';
                readReportLine(game, game->line);
                game->lineUsed = 0;
            } else {
                game->line[game->lineUsed++] = chunk[i];
            }
        }
    }
}

/* Every sanitizer report in the game's stderr fails the run. */
static void checkSanitizers(const struct Game* game) {
    FILE* file = fopen(game->errPath, "r");
    if (!file)
        return;
    char line[1024];
    int shown = 0;
    int found = 0;
    while (fgets(line, sizeof line, file)) {
        if (strstr(line, "ERROR: AddressSanitizer") || strstr(line, "ERROR: LeakSanitizer") ||
            strstr(line, "runtime error:") || strstr(line, "SUMMARY: UndefinedBehaviorSanitizer"))
            found = 1;
        if (found && shown < 60) {
            fputs(line, stdout);
            ++shown;
        }
    }
    fclose(file);
    if (found)
        fail("sanitizer report in %s", game->errPath);
}

static void showLastWords(const struct Game* game) {
    char command[700];
    snprintf(command, sizeof command, "tail -n 20 '%s'", game->errPath);
    fflush(stdout);
    if (system(command) != 0)
        printf("(no stderr)\n");
}

/* The settings file after the game ended, against the copy taken just before (when there was one). */
static void checkSettings(const char* before) {
    char file[600], aside[600];
    settingsPath(file, sizeof file, "");
    settingsPath(aside, sizeof aside, ".bad");
    struct stat info;
    if (stat(aside, &info) == 0)
        fail("the game set a damaged settings file aside: %s", aside);
    char command[2000];
    snprintf(command, sizeof command, "'%s' '%s' %s%s%s", options.checker, file, before ? "'" : "",
             before ? before : "", before ? "'" : "");
    fflush(stdout);
    FILE* pipe = popen(command, "r");
    if (!pipe) {
        fail("cannot run the settings check");
        return;
    }
    char line[512];
    int profiles = 0;
    while (fgets(line, sizeof line, pipe)) {
        if (sscanf(line, "settings: %d profiles", &profiles) != 1)
            fputs(line, stdout);
    }
    const int status = pclose(pipe);
    ++totals.checks;
    totals.profilesChecked += profiles;
    if (status != 0)
        fail("the settings file after the game's end does not hold what was saved before (%s)", file);
}

/* The ended game's status: ours to kill, or a clean end. */
static void reapGame(struct Game* game, int status, int killedByUs) {
    readReport(game);
    close(game->out);
    game->pid = 0;
    checkSanitizers(game);
    if (killedByUs)
        return;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        ++totals.ownEnds;
        say("the game ended by itself (run %d, on %s)", game->run, game->screen);
        return;
    }
    if (WIFSIGNALED(status))
        fail("the game died of signal %d (run %d, on %s)", WTERMSIG(status), game->run, game->screen);
    else
        fail("the game ended with status %d (run %d, on %s)", WEXITSTATUS(status), game->run, game->screen);
    showLastWords(game);
}

/* Whether the game is still running; reaps it when it has ended. */
static int gameRunning(struct Game* game) {
    if (!game->pid)
        return 0;
    int status = 0;
    const pid_t ended = waitpid(game->pid, &status, WNOHANG);
    if (ended == 0)
        return 1;
    reapGame(game, status, 0);
    if (!game->dev)
        checkSettings(NULL);
    return 0;
}

static int copyFile(const char* from, const char* to) {
    FILE* in = fopen(from, "rb");
    if (!in)
        return 0;
    FILE* out = fopen(to, "wb");
    char buffer[65536];
    size_t got;
    int ok = out != NULL;
    while (ok && (got = fread(buffer, 1, sizeof buffer, in)) > 0)
        ok = fwrite(buffer, 1, got, out) == got;
    fclose(in);
    if (out && fclose(out) != 0)
        ok = 0;
    return ok;
}

/* The settings file as it is, then at once the kill: whatever the file holds after it, old or new, must
 * be whole and keep every profile of the copy. The launcher's lives save elsewhere, and are not checked. */
static void killGame(struct Game* game) {
    char file[600], before[600];
    settingsPath(file, sizeof file, "");
    snprintf(before, sizeof before, "%s/before-kill.cnf", options.logs);
    const int copied = !game->dev && copyFile(file, before);
    if (!copied)
        unlink(before);
    kill(game->pid, SIGKILL);
    int status = 0;
    waitpid(game->pid, &status, 0);
    ++totals.kills;
    reapGame(game, status, 1);
    say("killed run %d on %s", game->run, game->screen[0] ? game->screen : "its start");
    if (!game->dev)
        checkSettings(copied ? before : NULL);
}

/* ---- what the player does ---- */

struct Box {
    int x, y, w, h;
};

/* The main menu's buttons and the profile and credits buttons beside them, by how often they are
 * aimed at: Exit ends the game at once, so it is aimed at seldom. */
struct WeightedBox {
    struct Box box;
    int weight;
};
enum { MenuExit = 3 };
static const struct WeightedBox menuButtons[] = {
    {{44, 184, 263, 51}, 8}, {{44, 258, 263, 51}, 6}, {{44, 332, 263, 51}, 6},
    {{64, 406, 243, 51}, 1}, {{657, 49, 112, 30}, 6}, {{657, 96, 112, 30}, 4},
};
/* The journey map's bar: Play, the difficulty, and the small buttons beside them. */
static const struct WeightedBox mapButtons[] = {
    {{321, 516, 164, 73}, 5},
    {{25, 509, 128, 72}, 1},
    {{0, 535, 800, 40}, 3},
};
/* A dialog's box is centred on the screen; its buttons mostly sit along its lower rows. */
static const struct Box dialogArea = {150, 110, 500, 380};
static const struct Box dialogButtons = {180, 330, 440, 140};

static void pointInBox(const struct Box* box, int* x, int* y) {
    *x = box->x + below(box->w);
    *y = box->y + below(box->h);
}

static const struct Box* pickButton(const struct WeightedBox* buttons, int count) {
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += buttons[i].weight;
    int roll = below(total);
    for (int i = 0; i < count; ++i) {
        if (roll < buttons[i].weight)
            return &buttons[i].box;
        roll -= buttons[i].weight;
    }
    return &buttons[0].box;
}

/* A point on the diamond-shaped board: its top corner at (399, 40), 520 pixels tall. */
static void pointOnBoard(int* x, int* y) {
    const int u = below(368), v = below(368);
    *x = 399 + (u - v) * 260 / 368;
    *y = 40 + (u + v) * 260 / 368;
}

/* The screens played on a board, by their names: a story level, a duel (not its set-up), the tutorial, the
 * bonus maze, and the launcher's story level. */
static int onBoardScreen(const struct Game* game) {
    const char* const name = game->screen;
    if (strstr(name, "Setup") || strstr(name, "SetUp"))
        return 0;
    return strstr(name, "Single") || strstr(name, "Story") || strstr(name, "Duel") ||
           strstr(name, "Tutorial") || strstr(name, "Maze") || strstr(name, "Bonus") || strstr(name, "Match");
}

static void anyTarget(const struct Game* game, int* x, int* y) {
    const int dialogLikely = now() - game->dialogSeen < 20.0;
    const int roll = below(100);
    if (dialogLikely && roll < 55) {
        pointInBox(roll < 35 ? &dialogButtons : &dialogArea, x, y);
    } else if (strstr(game->screen, "Menu") && roll < 75) {
        pointInBox(pickButton(menuButtons, (int)(sizeof menuButtons / sizeof menuButtons[0])), x, y);
    } else if (strstr(game->screen, "Nav") && roll < 70) {
        pointInBox(pickButton(mapButtons, (int)(sizeof mapButtons / sizeof mapButtons[0])), x, y);
    } else if (onBoardScreen(game) && roll < 80) {
        pointOnBoard(x, y);
    } else {
        *x = below(GameWidth);
        *y = below(GameHeight);
    }
}

static int inBox(const struct Box* box, int x, int y) {
    return x >= box->x && x < box->x + box->w && y >= box->y && y < box->y + box->h;
}

/* The menu's Exit ends the game at once, a restart that plays nothing: mostly aimed elsewhere. */
static void target(const struct Game* game, int* x, int* y) {
    const struct Box* const exitButton = &menuButtons[MenuExit].box;
    anyTarget(game, x, y);
    for (int tries = 0; tries < 5 && strstr(game->screen, "Menu") && inBox(exitButton, *x, *y) && below(10);
         ++tries)
        anyTarget(game, x, y);
}

static void click(const struct Game* game, unsigned int which) {
    int x, y;
    target(game, &x, &y);
    pointerTo(game, x, y);
    sleepSeconds(uniform(0.01, 0.05));
    button(which, True);
    sleepSeconds(uniform(0.01, 0.12));
    button(which, False);
}

/* A drag from cell to neighbouring cell, as a chain is drawn. */
static void boardDrag(const struct Game* game) {
    static const int steps[8][2] = {{26, 26}, {-26, -26}, {26, -26}, {-26, 26},
                                    {52, 0},  {-52, 0},   {0, 52},   {0, -52}};
    int x, y;
    pointOnBoard(&x, &y);
    pointerTo(game, x, y);
    button(1, True);
    const int cells = between(1, 9);
    for (int i = 0; i < cells; ++i) {
        sleepSeconds(uniform(0.03, 0.12));
        const int* step = steps[below(8)];
        x += step[0];
        y += step[1];
        pointerTo(game, x < 0 ? 0 : x > 799 ? 799 : x, y < 0 ? 0 : y > 599 ? 599 : y);
    }
    sleepSeconds(uniform(0.02, 0.1));
    button(1, False);
}

static int inChain(const int cells[][2], int used, int row, int col) {
    for (int i = 0; i < used; ++i)
        if (cells[i][0] == row && cells[i][1] == col)
            return 1;
    return 0;
}

/* From ROW, COL a path through like components, each the 4-neighbour of the last, up to WANT cells long:
 * its length. */
static int growChain(const struct Game* game, int row, int col, int want, int cells[][2]) {
    static const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const char kind = game->board[row][col];
    int used = 0;
    cells[used][0] = row;
    cells[used++][1] = col;
    while (used < want) {
        const int first = below(4);
        int found = 0;
        for (int d = 0; d < 4 && !found; ++d) {
            const int r = row + steps[(first + d) % 4][0], c = col + steps[(first + d) % 4][1];
            found = r >= 0 && r < BoardSize && c >= 0 && c < BoardSize && game->board[r][c] == kind &&
                    !inChain(cells, used, r, c);
            if (found) {
                row = r;
                col = c;
            }
        }
        if (!found)
            break;
        cells[used][0] = row;
        cells[used++][1] = col;
    }
    return used;
}

/* A chain of three or more like components on the printed board, from a random first cell on: its
 * length, or 0 when none is found. */
static int findChain(const struct Game* game, int cells[MaxChain][2]) {
    const int want = between(3, MaxChain), start = below(BoardSize * BoardSize);
    for (int k = 0; k < BoardSize * BoardSize; ++k) {
        /* 37 and 100 share no factor: every cell in turn. */
        const int cell = (start + 37 * k) % (BoardSize * BoardSize);
        const int row = cell / BoardSize, col = cell % BoardSize;
        if (game->board[row][col] < '0' || game->board[row][col] > '9')
            continue;
        const int used = growChain(game, row, col, want, cells);
        if (used >= 3)
            return used;
    }
    return 0;
}

/* A cell's centre on the screen: its tile's corner, as the board lays the tiles out, and half a tile. */
static void cellCentre(int row, int col, int* x, int* y) {
    *x = 374 + 26 * (row - col) + 25;
    *y = 40 + 26 * (row + col) + 26;
}

/* A real chain drawn on the launcher's printed board, cell centre to cell centre. */
static void chainDrag(struct Game* game) {
    int cells[MaxChain][2];
    const int length = findChain(game, cells);
    game->boardFresh = 0;
    if (!length)
        return;
    int x, y;
    cellCentre(cells[0][0], cells[0][1], &x, &y);
    pointerTo(game, x, y);
    sleepSeconds(uniform(0.02, 0.06));
    button(1, True);
    for (int i = 1; i < length; ++i) {
        sleepSeconds(uniform(0.03, 0.1));
        cellCentre(cells[i][0], cells[i][1], &x, &y);
        pointerTo(game, x, y);
    }
    sleepSeconds(uniform(0.02, 0.08));
    button(1, False);
    ++totals.chains;
}

static void freeDrag(const struct Game* game) {
    int x, y;
    target(game, &x, &y);
    pointerTo(game, x, y);
    button(1, True);
    for (int i = between(2, 8); i > 0; --i) {
        sleepSeconds(uniform(0.02, 0.08));
        target(game, &x, &y);
        pointerTo(game, x, y);
    }
    button(1, False);
}

static KeySym randomKey(void) {
    static const KeySym named[] = {XK_Escape, XK_Return, XK_Return,  XK_space,     XK_space,     XK_Left,
                                   XK_Right,  XK_Up,     XK_Down,    XK_s,         XK_s,         XK_r,
                                   XK_r,      XK_p,      XK_Tab,     XK_BackSpace, XK_BackSpace, XK_Delete,
                                   XK_Home,   XK_End,    XK_KP_Enter};
    const int roll = below(100);
    if (roll < 40)
        return named[below((int)(sizeof named / sizeof named[0]))];
    if (roll < 75)
        return XK_a + (KeySym)below(26);
    if (roll < 90)
        return XK_0 + (KeySym)below(10);
    return XK_F1 + (KeySym)below(12);
}

/* How many times in N+1 a key is given up for another on the launcher's lives: the quick loss less often. */
static int devSparing(KeySym symbol) {
    if (symbol == XK_l)
        return 12;
    return symbol == XK_Escape || symbol == XK_space || symbol == XK_p ? 24 : 0;
}

/* Away for a moment, with input going nowhere meanwhile, then back. */
static void awayAndBack(struct Game* game, int minimise) {
    XSetInputFocus(display, DefaultRootWindow(display), RevertToPointerRoot, CurrentTime);
    if (minimise) {
        XIconifyWindow(display, game->window, DefaultScreen(display));
        XUnmapWindow(display, game->window);
    }
    XFlush(display);
    for (int i = between(0, 5); i > 0; --i) {
        sleepSeconds(uniform(0.05, 0.6));
        if (below(2))
            key(randomKey());
        else
            click(game, 1);
    }
    if (minimise) {
        XMapRaised(display, game->window);
        XSync(display, False);
        sleepSeconds(0.2);
    }
    focusGame(game);
}

/* Mostly a name typed and taken, so play goes on past the first profile. */
static void answerNameDialog(struct Game* game) {
    game->askedForName = 0;
    if (below(10) >= 7)
        return;
    for (int i = between(1, 10); i > 0; --i) {
        key(XK_a + (KeySym)below(26));
        sleepSeconds(uniform(0.02, 0.1));
    }
    key(XK_Return);
}

static void act(struct Game* game) {
    if (game->askedForName && now() - game->dialogSeen > 1.0) {
        answerNameDialog(game);
        return;
    }
    if (below(2000) == 0) {
        closeRequest(game);
        return;
    }
    /* Now and then a chain on the last board again, in case a dialog took the one drawn on it. */
    if ((game->boardFresh && below(3)) || (game->boardSeen && below(300) == 0)) {
        chainDrag(game);
        return;
    }
    const int roll = below(1000);
    if (roll < 280) {
        int x, y;
        target(game, &x, &y);
        pointerTo(game, x, y);
    } else if (roll < 540) {
        click(game, 1);
    } else if (roll < 640) {
        boardDrag(game);
    } else if (roll < 670) {
        freeDrag(game);
    } else if (roll < 690) {
        click(game, (unsigned)between(2, 5)); /* the other buttons and the wheel */
    } else if (roll < 980) {
        KeySym symbol = randomKey();
        /* Esc on the menu ends the game at once: mostly another key there. */
        while (symbol == XK_Escape && strstr(game->screen, "Menu") && now() - game->dialogSeen > 20.0 &&
               below(4))
            symbol = randomKey();
        /* In the launcher Esc ends it, Space and P pause the level and L drains its potion: mostly another
         * key there too, so its levels are played to their end. */
        while (game->dev && devSparing(symbol) && below(devSparing(symbol) + 1))
            symbol = randomKey();
        key(symbol);
    } else if (roll < 990) {
        awayAndBack(game, 0);
    } else if (roll < 997) {
        awayAndBack(game, 1);
    } else {
        freeDrag(game);
    }
}

/* ---- the watchdog ---- */

static void watch(struct Game* game) {
    const double t = now();
    if (t - game->lastWatch < WatchEverySeconds)
        return;
    game->lastWatch = t;
    /* A window mapped after it was found, or given up by a minimise, is given the focus again. */
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    if (focused != game->window)
        focusGame(game);
    const uint64_t hash = pictureHash(game);
    if (hash && hash != game->pictureHash) {
        game->pictureHash = hash;
        game->lastPictureChange = t;
    }
    const unsigned long long ticks = cpuTicks(game->pid);
    if (ticks != game->cpuTicks) {
        game->cpuTicks = ticks;
        game->lastCpuChange = t;
    }
    const double quiet = t - game->lastPictureChange;
    if (quiet >= QuietLimitSeconds && t - game->lastCpuChange >= QuietLimitSeconds / 2)
        fail("hang: the picture stood still for %.0f s of input and the game spent no CPU time for %.0f s "
             "(run %d, on %s)",
             quiet, t - game->lastCpuChange, game->run, game->screen);
    else if (quiet >= FrozenLimitSeconds)
        fail("hang: the picture stood still for %.0f s of input while the game kept busy (run %d, on %s)",
             quiet, game->run, game->screen);
    else
        return;
    fflush(stdout);
    char command[700];
    snprintf(command, sizeof command, "gdb -p %d -batch -ex 'thread apply all bt' 2>/dev/null | head -n 80",
             (int)game->pid);
    if (system(command) != 0)
        printf("(no stack)\n");
    kill(game->pid, SIGABRT);
}

static int waitForWindow(struct Game* game) {
    const double limit = now() + WindowWaitSeconds;
    while (now() < limit) {
        readReport(game);
        if (!gameRunning(game))
            return 0;
        game->window = findGameWindow(game->pid);
        if (game->window) {
            focusGame(game);
            return 1;
        }
        sleepSeconds(0.1);
    }
    fail("the game showed no window in %.0f s (run %d)", WindowWaitSeconds, game->run);
    return 0;
}

/* The end of the soak: a close request must end the game cleanly. */
static void endCleanly(struct Game* game) {
    if (!gameRunning(game))
        return;
    closeRequest(game);
    const double limit = now() + CleanEndSeconds;
    while (now() < limit) {
        readReport(game);
        if (!gameRunning(game))
            return;
        sleepSeconds(0.1);
    }
    fail("the game did not end on the close request in %.0f s (run %d, on %s)", CleanEndSeconds, game->run,
         game->screen);
    kill(game->pid, SIGKILL);
    int status;
    waitpid(game->pid, &status, 0);
    game->pid = 0;
}

static void summary(void) {
    printf(
        "soak: seed %llu, %.0f s, %llu inputs, %d starts, %d kills, %d ends by the game, %d close requests, "
        "%d settings checks, %d profiles checked; %d lives through the launcher, %d chains drawn on its "
        "boards\n",
        (unsigned long long)options.seed, now() - startTime, totals.inputs, totals.starts, totals.kills,
        totals.ownEnds, totals.closeRequests, totals.checks, totals.profilesChecked, totals.devStarts,
        totals.chains);
    printf("soak: %d screens reached:", totals.screens.used);
    for (int i = 0; i < totals.screens.used; ++i)
        printf(" %s (%d)", totals.screens.name[i], totals.screens.count[i]);
    printf("\nsoak: %d dialogs reached:", totals.dialogs.used);
    for (int i = 0; i < totals.dialogs.used; ++i)
        printf(" \"%s\" (%d)", totals.dialogs.name[i], totals.dialogs.count[i]);
    printf("\nsoak: %d story level moments reached:", totals.levelMoments.used);
    for (int i = 0; i < totals.levelMoments.used; ++i)
        printf(" %s (%d)", totals.levelMoments.name[i], totals.levelMoments.count[i]);
    printf("\nsoak: %s\n", failed ? "FAILED" : "passed");
}

/* Mostly short lives, for many kills; now and then a long one, so a level can run until its potion is dry.
 * The launcher's lives are long ones, so their levels can be played to their end. */
static double lifeBeforeKill(const struct Game* game) {
    if (game->dev || below(100) < 15)
        return uniform(options.killMax, 4.0 * options.killMax);
    return uniform(options.killMin, options.killMax);
}

static void soak(void) {
    struct Game game;
    memset(&game, 0, sizeof game);
    const double end = startTime + options.seconds;
    while (!failed && now() < end) {
        if (!startGame(&game)) {
            fail("cannot start %s", options.game);
            break;
        }
        if (!waitForWindow(&game))
            continue;
        const double killAt = options.kills ? now() + lifeBeforeKill(&game) : 1e300;
        while (!failed && gameRunning(&game)) {
            readReport(&game);
            if (now() >= end)
                break;
            if (now() >= killAt) {
                killGame(&game);
                break;
            }
            act(&game);
            sleepSeconds(uniform(0.005, 0.06));
            watch(&game);
        }
    }
    if (game.pid) {
        if (failed) {
            kill(game.pid, SIGKILL);
            waitpid(game.pid, NULL, 0);
        } else {
            endCleanly(&game);
        }
    }
}

static int usage(void) {
    fprintf(stderr,
            "usage: soakdriver --game PROGRAM --game-folder DIR --data-home DIR --check PROGRAM --logs DIR "
            "--seconds N [--seed N] [--kills MIN MAX | --no-kills] [--ggdev PROGRAM --ggdev-home DIR]\n"
            "  --ggdev: one life in four starts through the developer launcher, saving in DIR\n  --kills: "
            "most lives between MIN and "
            "MAX seconds, some up to 4 MAX (default 3 40)\n");
    return 2;
}

static int readOptions(int argc, char** argv) {
    options.seed = (uint64_t)time(NULL) ^ ((uint64_t)getpid() << 20);
    options.kills = 1;
    options.killMin = 3.0;
    options.killMax = 40.0;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : NULL;
        if (strcmp(word, "--no-kills") == 0) {
            options.kills = 0;
            continue;
        }
        if (!value)
            return 0;
        ++i;
        if (strcmp(word, "--game") == 0)
            options.game = value;
        else if (strcmp(word, "--game-folder") == 0)
            options.gameFolder = value;
        else if (strcmp(word, "--data-home") == 0)
            options.dataHome = value;
        else if (strcmp(word, "--check") == 0)
            options.checker = value;
        else if (strcmp(word, "--logs") == 0)
            options.logs = value;
        else if (strcmp(word, "--ggdev") == 0)
            options.ggdev = value;
        else if (strcmp(word, "--ggdev-home") == 0)
            options.ggdevHome = value;
        else if (strcmp(word, "--seconds") == 0)
            options.seconds = atof(value);
        else if (strcmp(word, "--seed") == 0)
            options.seed = strtoull(value, NULL, 10);
        else if (strcmp(word, "--kills") == 0 && i + 1 < argc) {
            options.killMin = atof(value);
            options.killMax = atof(argv[++i]);
        } else
            return 0;
    }
    return options.game && options.gameFolder && options.dataHome && options.checker && options.logs &&
           (!options.ggdev || options.ggdevHome) && options.seconds > 0 && options.killMin > 0 &&
           options.killMax >= options.killMin;
}

int main(int argc, char** argv) {
    if (!readOptions(argc, argv))
        return usage();
    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "soakdriver: no display\n");
        return 2;
    }
    XSetErrorHandler(ignoreXErrors);
    /* The game and the checks started from here hold no connection of the driver's. */
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        fprintf(stderr, "soakdriver: the X server has no XTEST\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    rngState = options.seed;
    startTime = now();
    printf("soak: seed %llu, %.0f s, kills %s\n", (unsigned long long)options.seed, options.seconds,
           options.kills ? "on" : "off");
    fflush(stdout);
    soak();
    summary();
    XCloseDisplay(display);
    return failed ? 1 : 0;
}
