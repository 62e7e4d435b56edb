/* Small X11 actions the window tests need and xdotool lacks: asking a window to close the way a window
 * manager does, and moving the keyboard focus to the root window. */
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int closeWindow(Display* display, Window window) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    return 0;
}

static int focusRoot(Display* display) {
    XSetInputFocus(display, DefaultRootWindow(display), RevertToPointerRoot, CurrentTime);
    return 0;
}

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xhelper: no display\n");
        return 1;
    }
    int status = 2;
    if (argc == 3 && strcmp(argv[1], "close") == 0)
        status = closeWindow(display, (Window)strtoul(argv[2], NULL, 0));
    else if (argc == 2 && strcmp(argv[1], "focus-root") == 0)
        status = focusRoot(display);
    else
        fprintf(stderr, "usage: xhelper close WINDOW | xhelper focus-root\n");
    XSync(display, False);
    XCloseDisplay(display);
    return status;
}
