// A real gamepad, made by the kernel's uinput, playing a game made for the keyboard through the
// launcher's default mapping: the d-pad presses the arrows and the south button Space. Machines
// that do not let the test make input devices (no /dev/uinput, as in most containers) skip it; the
// mapping itself is tested with the window library's events in tests/launcher.
#include "e2e/HelloGame.h"
#include "e2e/Process.h"
#include "e2e/ScreenWindows.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
const std::string title = "Orvane gamepad game";

// A gamepad of the usual layout (buttons, a stick and a d-pad) for as long as it lives.
class VirtualGamepad
{
public:
    // uinput wants the event types, codes and ranges declared before the device is created.
    // Failures of open, setup and creation end up in the error text; the test then skips instead
    // of failing.
    VirtualGamepad()
    {
        fd = open("/dev/uinput", O_WRONLY | O_NONBLOCK);
        if (fd < 0)
        {
            error = std::strerror(errno);
            return;
        }
        ioctl(fd, UI_SET_EVBIT, EV_KEY);
        for (const int button : {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL, BTN_TR, BTN_SELECT, BTN_START,
                                 BTN_MODE, BTN_THUMBL, BTN_THUMBR})
            ioctl(fd, UI_SET_KEYBIT, button);
        ioctl(fd, UI_SET_EVBIT, EV_ABS);
        // UI_ABS_SETUP enables the axis as well as setting its range, so no separate call does
        // that. The d-pad is a pair of axes: on ABS_HAT0X, -1 is left, 0 released and 1 right.
        for (const auto& [axis, minimum, maximum] : {std::tuple{ABS_X, -32768, 32767}, std::tuple{ABS_Y, -32768, 32767},
                                                     std::tuple{ABS_HAT0X, -1, 1}, std::tuple{ABS_HAT0Y, -1, 1}})
        {
            uinput_abs_setup setup{};
            setup.code = static_cast<__u16>(axis);
            setup.absinfo.minimum = minimum;
            setup.absinfo.maximum = maximum;
            ioctl(fd, UI_ABS_SETUP, &setup);
        }
        uinput_setup device{};
        device.id.bustype = BUS_USB;
        device.id.vendor = 0x1234;
        device.id.product = 0x5678;
        std::strcpy(device.name, "Orvane test gamepad");
        // Creation is tried only once the setup was accepted, so errno belongs to the call that
        // failed.
        if (ioctl(fd, UI_DEV_SETUP, &device) != 0 || ioctl(fd, UI_DEV_CREATE) != 0)
            error = std::strerror(errno);
    }
    ~VirtualGamepad()
    {
        if (fd >= 0)
        {
            ioctl(fd, UI_DEV_DESTROY);
            close(fd);
        }
    }

    // Both are checked because the descriptor can be open although creating the device failed.
    bool Made() const { return fd >= 0 && error.empty(); }
    const std::string& Error() const { return error; }

    // Sends one change followed by a SYN_REPORT, which closes the group of events; readers treat
    // the change as complete when that marker arrives. The device must have been made.
    void Send(int type, int code, int value)
    {
        input_event event{};
        event.type = static_cast<__u16>(type);
        event.code = static_cast<__u16>(code);
        event.value = value;
        EXPECT_EQ(write(fd, &event, sizeof event), static_cast<ssize_t>(sizeof event));
        input_event sync{};
        sync.type = EV_SYN;
        sync.code = SYN_REPORT;
        EXPECT_EQ(write(fd, &sync, sizeof sync), static_cast<ssize_t>(sizeof sync));
    }

private:
    int fd = -1;
    std::string error;
};
} // namespace

// The game counts the frames in which Left and Space are held and quits on x. The gamepad supplies
// the first two, and xdotool types the x, which the gamepad does not send.
TEST(DesktopGamepad, AVirtualGamepadPlaysAKeyboardGameThroughTheDefaultMapping)
{
    VirtualGamepad gamepad;
    if (!gamepad.Made())
        GTEST_SKIP() << "no virtual gamepad here: /dev/uinput: " << gamepad.Error();
    // The joystick driver makes the device the window library reads.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool found = false;
    while (!found && std::chrono::steady_clock::now() < deadline)
    {
        // With the error code, a missing /dev/input gives an empty listing instead of an
        // exception, and the loop tries again. "js0" matches the prefix, "event3" does not.
        std::error_code none;
        for (const auto& entry : std::filesystem::directory_iterator("/dev/input", none))
            found = found || entry.path().filename().string().rfind("js", 0) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!found)
        GTEST_SKIP() << "the virtual gamepad has no joystick device (/dev/input/js*) here";

    TempDirectory root;
    std::filesystem::create_directories(root / "elsewhere");
    WriteHelloFolder(
        root / "game",
        HelloWithEvents(
            "<Events>" + StandardEvent(Condition("KeyPressed", {"Left"}), Action("ModVarScene", {"left", "1", "+"})) +
                StandardEvent(Condition("KeyPressed", {"Space"}), Action("ModVarScene", {"space", "1", "+"})) +
                StandardEvent(Condition("KeyPressed", {"x"}), Action("Quit", {})) + "</Events>",
            title));
    // Started after the joystick device was found, so the gamepad is there from the launcher's
    // first look. Its data directory lies in the temporary folder, away from the user's own
    // settings.
    BackgroundProcess launcher(
        {ORVANE_LAUNCHER_BIN, "--record", root / "run.txt", "--dump", root / "end.json", root / "game"},
        root / "elsewhere", "/dev/null", {"XDG_DATA_HOME=" + root / "data"});
    const std::string window = ShownWindow(title);
    ASSERT_NE(window, "");
    // The x typed at the end goes to the window with the focus.
    Xdotool("windowfocus --sync " + window);
    // Held for 300 ms, about 18 frames at 60 a second, so that the game sees the key down in at
    // least one of them. The return to 0 releases it before the button is pressed.
    gamepad.Send(EV_ABS, ABS_HAT0X, -1);
    usleep(300000);
    gamepad.Send(EV_ABS, ABS_HAT0X, 0);
    gamepad.Send(EV_KEY, BTN_SOUTH, 1);
    usleep(300000);
    gamepad.Send(EV_KEY, BTN_SOUTH, 0);
    // Leaves time for the button's release to arrive before the game is told to quit.
    usleep(100000);
    Xdotool("key x");
    // The files are read after the launcher has ended, when it has finished writing them.
    ASSERT_TRUE(launcher.EndsWithin(20));
    const std::string end = ReadFile(root / "end.json");
    // Looks for the variables and not their values, since the number of frames counted varies from
    // run to run.
    EXPECT_NE(end.find("\"left\": {"), std::string::npos) << end;
    EXPECT_NE(end.find("\"space\": {"), std::string::npos) << end;
    const std::string run = ReadFile(root / "run.txt");
    // The recording shows that the d-pad reached the game as a press of the Left key.
    EXPECT_NE(run.find("key-down Left"), std::string::npos) << run;
}
