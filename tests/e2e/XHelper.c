/* Small X11 actions the window tests need and xdotool lacks: asking a window to close the way a window
 * manager does, moving the keyboard focus to the root window, adding a second master pointer (a second
 * mouse of its own), and moving and clicking one pointing device by name. */
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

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

static int addMaster(Display* display, const char* name) {
    XIAddMasterInfo add;
    memset(&add, 0, sizeof add);
    add.type = XIAddMaster;
    add.name = (char*)name;
    add.send_core = True;
    add.enable = True;
    return XIChangeHierarchy(display, (XIAnyHierarchyChangeInfo*)&add, 1) == Success ? 0 : 1;
}

static int deviceNamed(Display* display, const char* name) {
    int count = 0;
    int id = -1;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    for (int i = 0; devices && i < count; ++i)
        if (strcmp(devices[i].name, name) == 0)
            id = devices[i].deviceid;
    XIFreeDeviceInfo(devices);
    return id;
}

/* Moves the device by dx, dy, or presses or releases its button, as the device itself would. */
static int actAs(Display* display, const char* name, const char* action, int first, int second) {
    const int id = deviceNamed(display, name);
    XDevice* device = id < 0 ? NULL : XOpenDevice(display, (XID)id);
    if (!device) {
        fprintf(stderr, "xhelper: no device '%s'\n", name);
        return 1;
    }
    int axes[2] = {first, second};
    if (strcmp(action, "move") == 0)
        XTestFakeDeviceMotionEvent(display, device, True, 0, axes, 2, CurrentTime);
    else
        XTestFakeDeviceButtonEvent(display, device, (unsigned)first, strcmp(action, "down") == 0, NULL, 0,
                                   CurrentTime);
    XCloseDevice(display, device);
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
    else if (argc == 3 && strcmp(argv[1], "add-master") == 0)
        status = addMaster(display, argv[2]);
    else if (argc == 5 && strcmp(argv[1], "move") == 0)
        status = actAs(display, argv[2], "move", atoi(argv[3]), atoi(argv[4]));
    else if (argc == 5 && strcmp(argv[1], "button") == 0)
        status = actAs(display, argv[2], argv[4], atoi(argv[3]), 0);
    else
        fprintf(stderr, "usage: xhelper close WINDOW | focus-root | add-master NAME | move DEVICE DX DY |"
                        " button DEVICE BUTTON down|up\n");
    XSync(display, False);
    XCloseDisplay(display);
    return status;
}
