/* Starts a program and prints its process id and the milliseconds until a top-level window of the given
 * name first shows a picture that is not all black. The program is left running. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec * 1000.0 + (double)now.tv_nsec / 1e6;
}

/* A window can go between being found and being read; its errors mean "not yet". */
static int ignoreErrors(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

static Window findWindow(Display* display, const char* name) {
    Window root = 0;
    Window parent = 0;
    Window* children = NULL;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* title = NULL;
        if (XFetchName(display, children[i], &title) && title) {
            if (strcmp(title, name) == 0)
                found = children[i];
            XFree(title);
        }
    }
    if (children)
        XFree(children);
    return found;
}

static int showsPicture(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return 0;
    XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height,
                              AllPlanes, ZPixmap);
    if (!image)
        return 0;
    int lit = 0;
    for (int y = 0; y < image->height && !lit; ++y)
        for (int x = 0; x < image->width && !lit; ++x)
            lit = (XGetPixel(image, x, y) & 0xffffff) != 0;
    XDestroyImage(image);
    return lit;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: bench_first_frame WINDOW_NAME TIMEOUT_SECONDS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    /* Held open for the whole run, so the server does not reset between the game's clients. */
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "bench_first_frame: no display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const double limit = atof(argv[2]) * 1000.0;
    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        /* The caller reads this program's output to its end; the game must not hold it open. */
        const int nothing = open("/dev/null", O_WRONLY);
        if (nothing >= 0)
            dup2(nothing, STDOUT_FILENO);
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    if (child < 0)
        return 1;
    while (nowMs() - start < limit) {
        const Window window = findWindow(display, argv[1]);
        if (window && showsPicture(display, window)) {
            printf("%d %.0f\n", (int)child, nowMs() - start);
            return 0;
        }
        usleep(2000);
    }
    printf("%d none\n", (int)child);
    return 1;
}
