// The real player showing each of its dialogs, answered with real keys or the window manager's
// close request: once answered, the dialog has left the screen while the game plays on, and the
// game ends at once when its own window is closed.
#include "e2e/PlayerRun.h"
#include "e2e/ScreenWindows.h"
#include "runtime/WindowRequests.h"

#include <functional>
#include <optional>

namespace
{
const std::string gameTitle = "Orvane dialog game";
const std::string dialogTitle = "Orvane question";

std::string Store(const std::string& path, const std::string& value)
{
    return Action("EcrireFichierExp", {"progress.xml", "Run/" + path, value});
}

// Counts its frames into progress.xml; on the third it opens the dialog, then stores the answer
// and the frame that got it. After a minute it quits, so that no run outlives its test.
std::string GameAsking(const std::string& dialogAction)
{
    const std::string events =
        "<Events>" + StandardEvent("", Action("ModVarScene", {"frames", "1", "+"}) + Store("Frames", "VAL(frames[])")) +
        StandardEvent(InstructionXml("Condition", "VarScene", {"frames", "3", "="}),
                      dialogAction +
                          Action("EcrireFichierTxt", {"progress.xml", "Run/Answer", "TXT&quot;VAL(answer[])&quot;"}) +
                          Store("AnsweredAt", "VAL(frames[])")) +
        StandardEvent(InstructionXml("Condition", "VarScene", {"frames", "3600", ">"}), Action("Quit", {})) +
        "</Events>";
    return HelloWithEvents(events, gameTitle);
}

// The number the game stored under that name, once there is one.
std::optional<double> Stored(const std::string& progress, const std::string& name)
{
    const std::string key = "<" + name + " value=\"";
    const std::size_t at = progress.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    return std::stod(progress.substr(at + key.size()));
}

struct Dialog
{
    std::string name;
    std::string action;
    std::function<void(const std::string& window)> answer;
    std::string expected;
};

void PrintTo(const Dialog& dialog, std::ostream* out)
{
    *out << dialog.name;
}

void CloseRequest(const std::string& window)
{
    AskWindowToClose(std::stoul(window));
}

const Dialog dialogs[] = {
    {"MessageBox", Action("ShowMsgBox", {"Bonjour", dialogTitle}),
     [](const std::string& window) { Xdotool("windowfocus --sync " + window + " key space"); }, ""},
    {"YesNoBox", Action("ShowYesNoMsgBox", {"answer", "Encore ?", dialogTitle}),
     [](const std::string& window) { Xdotool("windowfocus --sync " + window + " key Tab space"); }, "no"},
    {"TextInput", Action("ShowTextInput", {"answer", "Nom ?", dialogTitle}),
     [](const std::string& window)
     {
         // "type" takes every argument after it as text.
         Xdotool("windowfocus --sync " + window + " type --delay 20 Ada");
         Xdotool("key Tab space");
     },
     "Ada"},
    {"FileChooser", Action("ShowOpenFile", {"answer", dialogTitle}), CloseRequest, ""},
};

class DialogGame : public PlayerRun, public testing::WithParamInterface<Dialog>
{
protected:
    // What the game stored, once `ready` holds of it; empty when it never does within ten seconds.
    std::string ProgressOnce(const std::function<bool(const std::string&)>& ready)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do
        {
            const std::string progress = ReadFile(game("progress.xml"));
            if (ready(progress))
                return progress;
            usleep(10000);
        } while (std::chrono::steady_clock::now() < deadline);
        return "";
    }
};

TEST_P(DialogGame, AnsweredDialogLeavesTheScreenWhileTheGamePlaysOn)
{
    const Dialog& dialog = GetParam();
    WriteFile(game("gam.eov"), PackageOf(GameAsking(dialog.action)));
    BackgroundProcess player({game("orvane-player")}, root / "elsewhere");
    const std::string gameWindow = ShownWindow(gameTitle);
    const std::string dialogWindow = ShownWindow(dialogTitle);
    ASSERT_NE(gameWindow, "");
    ASSERT_NE(dialogWindow, "");

    dialog.answer(dialogWindow);
    const std::string answered =
        ProgressOnce([](const std::string& progress) { return Stored(progress, "AnsweredAt").has_value(); });
    ASSERT_NE(answered, "") << "the dialog was not answered";
    EXPECT_NE(answered.find("<Answer texte=\"" + dialog.expected + "\" />"), std::string::npos) << answered;
    const double answeredAt = *Stored(answered, "AnsweredAt");

    // Frames drawn since the answer, and more after the dialog was seen gone.
    ASSERT_NE(ProgressOnce([&](const std::string& progress)
                           { return Stored(progress, "Frames").value_or(0) >= answeredAt + 2; }),
              "");
    EXPECT_FALSE(ShowsWindow(dialogTitle));
    const double seenGoneAt = *Stored(ReadFile(game("progress.xml")), "Frames");
    EXPECT_NE(ProgressOnce([&](const std::string& progress)
                           { return Stored(progress, "Frames").value_or(0) >= seenGoneAt + 2; }),
              "");
    EXPECT_FALSE(ShowsWindow(dialogTitle));

    CloseRequest(gameWindow);
    EXPECT_TRUE(player.EndsWithin(1));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogGame, testing::ValuesIn(dialogs),
                         [](const testing::TestParamInfo<Dialog>& info) { return info.param.name; });
} // namespace
