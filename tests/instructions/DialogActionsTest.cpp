// The dialog actions: the answer each stores in its scene variable, driven by real clicks and
// close requests, and the time spent in a dialog kept out of game time.
#include "InstructionFixture.h"
#include "dialogs/ScreenDriver.h"

#include "dialogs/Buttons.h"
#include "dialogs/DialogLoop.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/MessageText.h"
#include "dialogs/OpenFile.h"
#include "events/VariableChange.h"
#include "instructions/PlayerEvents.h"
#include "runtime/RuntimeFixtures.h"
#include "runtime/SceneDialogs.h"

#include <FL/Fl_Input.H>

#include <filesystem>
#include <optional>

using namespace screen;

namespace
{
// Runs each dialog action while a DialogWatch, set up beforehand, answers the dialog that the
// action opens. The watch has to exist before RunAction, because the callback that clicks, types
// or closes runs while the action is still waiting. Once RunAction has returned, the tests read
// the scene variable or the texts saved by the callback. The last part needs no windows:
// ListedAnswers is plugged into the scene, and both its record of questions and the stored answers
// are checked.
class DialogActions : public InstructionFixture
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no dialog is attempted without
    // a display.
    void SetUp() override { ASSERT_TRUE(nw::OpenDisplay()); }

    // The text of the scene variable, or "missing".
    std::string Answer(const std::string& name) const
    {
        // The lookup leaves an absent variable absent, so a test can tell "missing" from an empty
        // answer that was stored.
        const Variable* variable = FindVariable(scene.variables, name);
        return variable ? variable->Gettexte() : "missing";
    }

    // Clicks the widget of the dialog that `pick` returns, once the dialog is shown.
    template <typename Dialog, typename Pick> DialogWatch ClickWhenShown(Pick pick)
    {
        // The lambda copies pick because it runs after this function has returned, when the
        // parameter is gone. The reference cast throws if the dialog shown is of another type than
        // Dialog.
        return DialogWatch(
            [this, pick](Fl_Window& window)
            {
                const Fl_Widget& target = pick(dynamic_cast<Dialog&>(window));
                click.emplace(ClickIn(window, screen::CentreX(target), screen::CentreY(target)));
            });
    }

    // Kept in the fixture so that the click outlives the callback that starts it; the next emplace
    // destroys the one before.
    std::optional<Xdotool> click;
};

TEST_F(DialogActions, YesNoStoresTheEnglishWordOfTheButtonOrTheEmptyTextWhenClosed)
{
    // Starting from "earlier" shows that the answer replaces an existing value; the size check at
    // the end shows that no second variable was added.
    FindOrCreateVariable(scene.variables, "answer").Settexte("earlier");
    {
        auto watch = ClickWhenShown<nw::YesNoMsgBox>([](nw::YesNoMsgBox& box) -> Fl_Widget& { return *box.no; });
        RunAction(MakeInstruction("ShowYesNoMsgBox", {"answer", "Encore ?", "Question"}));
    }
    EXPECT_EQ(Answer("answer"), "no");
    {
        auto watch = ClickWhenShown<nw::YesNoMsgBox>([](nw::YesNoMsgBox& box) -> Fl_Widget& { return *box.yes; });
        RunAction(MakeInstruction("ShowYesNoMsgBox", {"answer", "Encore ?", "Question"}));
    }
    EXPECT_EQ(Answer("answer"), "yes");
    {
        // The variable still holds "yes" here, so the empty text expected below must come from
        // closing the box.
        DialogWatch watch([](Fl_Window& window) { RequestClose(window); });
        RunAction(MakeInstruction("ShowYesNoMsgBox", {"answer", "Encore ?", "Question"}));
    }
    EXPECT_EQ(Answer("answer"), "");
    EXPECT_EQ(scene.variables.variables.size(), 1u);
}

TEST_F(DialogActions, TextInputStoresWhatWasTypedOnlyWhenConfirmed)
{
    {
        DialogWatch watch(
            [this](Fl_Window& window)
            {
                auto& box = dynamic_cast<nw::TextInput&>(window);
                box.field->value("Ada Lovelace");
                click.emplace(ClickIn(window, screen::CentreX(*box.ok), screen::CentreY(*box.ok)));
            });
        RunAction(MakeInstruction("ShowTextInput", {"name", "Nom ?", "Joueur"}));
    }
    EXPECT_EQ(Answer("name"), "Ada Lovelace");
    {
        DialogWatch watch(
            [](Fl_Window& window)
            {
                // Text is in the field when the window closes, so an empty result proves that it
                // was dropped. The variable is new, and reading "" rather than "missing" proves
                // that it was created all the same.
                dynamic_cast<nw::TextInput&>(window).field->value("typed, then closed");
                RequestClose(window);
            });
        RunAction(MakeInstruction("ShowTextInput", {"closed", "Nom ?", "Joueur"}));
    }
    EXPECT_EQ(Answer("closed"), "");
}

TEST_F(DialogActions, OpenFileStoresThePathOrTheEmptyTextWhenCancelled)
{
    {
        auto watch = ClickWhenShown<nw::OpenFile>([](nw::OpenFile& chooser) -> Fl_Widget& { return *chooser.cancel; });
        RunAction(MakeInstruction("ShowOpenFile", {"file", "Ouvrir"}));
    }
    EXPECT_EQ(Answer("file"), "");
    {
        DialogWatch watch(
            [](Fl_Window& window)
            {
                auto& chooser = dynamic_cast<nw::OpenFile&>(window);
                // Fills in a bare name and calls the open handler directly, with no click. The
                // stored path is that name joined to the current directory.
                chooser.fileName->value("save.dat");
                chooser.on_open_click();
            });
        RunAction(MakeInstruction("ShowOpenFile", {"file", "Ouvrir"}));
    }
    EXPECT_EQ(Answer("file"), (std::filesystem::current_path() / "save.dat").string());
}

TEST_F(DialogActions, MessageBoxShowsTheEvaluatedTextsAndWaitsForOk)
{
    FindOrCreateVariable(scene.variables, "score").Setvalue(12);
    std::string title;
    std::string message;
    {
        DialogWatch watch(
            [&](Fl_Window& window)
            {
                // The texts are copied out while the box is open, since the checks run after it
                // has closed.
                auto& box = dynamic_cast<nw::MsgBox&>(window);
                title = box.label();
                message = box.message->Lines().front();
                click.emplace(ClickIn(window, screen::CentreX(*box.ok), screen::CentreY(*box.ok)));
            });
        // The CAL"VAL(score[])" part is replaced by the variable's value, 12. The title goes in
        // with é as the single byte E9 and is expected in the label as UTF-8, the two bytes C3 A9.
        RunAction(MakeInstruction("ShowMsgBox", {"Score : CAL\"VAL(score[])\"", "Fin \xE9tape"}));
    }
    EXPECT_EQ(message, "Score : 12");
    EXPECT_EQ(title, "Fin \xC3\xA9tape");
}

TEST_F(DialogActions, TimeSpentInADialogIsAPauseNotGameTime)
{
    game.minFPS = 0; // no cap to hide a jump
    Event event;
    event.conditions.push_back(MakeInstruction("DepartScene", {}));
    event.actions.push_back(MakeInstruction("ShowMsgBox", {"Pause", ""}));
    scene.events.push_back(event);
    scene.eventsRunner = &PlayerEvents();
    // Called once the event is in the scene, and before the first step runs it.
    PlayerEvents().PrepareEvents(scene, game);
    auto ball = SizedObject("Ball", 4, 4);
    ball->forces.push_back(ForceXY(100, 0, 1));
    scene.objects.push_back(ball);

    scene.frameClock.Advance(0);
    scene.frameClock.Restart();
    {
        // The player keeps the box open three seconds.
        DialogWatch watch(
            [this](Fl_Window& window)
            {
                // The clock moves while the action is still waiting, so these 3 seconds fall
                // inside the first frame.
                scene.frameClock.Advance(3);
                window.do_callback();
            });
        scene.frameClock.Advance(0.02);
        scene.RenderAndStep(1);
    }
    EXPECT_FLOAT_EQ(scene.pauseTime, 3);
    // 100 pixels per second for 0.02 s gives 2; counting the pause would give 302.
    EXPECT_FLOAT_EQ(ball->GetX(), 2);

    // The second frame checks that the pause is not charged late: another 0.02 s takes the ball
    // from 2 to 4.
    scene.frameClock.Advance(0.02);
    scene.RenderAndStep(1);
    EXPECT_NEAR(scene.realElapsedTime, 0.02, 1e-5);
    EXPECT_NEAR(ball->GetX(), 4, 1e-3);
}
} // namespace

namespace
{
// Answers from a list, noting what each dialog asked; refuses every dialog once the list is spent.
class ListedAnswers : public SceneDialogs
{
public:
    explicit ListedAnswers(std::vector<std::string> answers) : answers(std::move(answers)) {}

    bool Ask(Kind kind, const std::string& title, const std::string& message, std::string& answer) override
    {
        // Noted before the list is checked, so a refused dialog is recorded too.
        asked.push_back({kind, title, message});
        if (next == answers.size())
            return false;
        answer = answers[next++];
        return true;
    }

    struct Asked
    {
        Kind kind;
        std::string title, message;
        // Lets EXPECT_EQ compare whole vectors, and so the order of the dialogs as well as their
        // texts.
        bool operator==(const Asked& other) const
        {
            return kind == other.kind && title == other.title && message == other.message;
        }
    };
    std::vector<Asked> asked;

private:
    std::vector<std::string> answers;
    std::size_t next = 0;
};

// Does not open the display itself, as the answers come from ListedAnswers.
class SceneDialogsTest : public InstructionFixture
{
};

// A scene's own dialogs answer in place of the windows, which never open.
TEST_F(SceneDialogsTest, AnswerInPlaceOfTheWindows)
{
    // Four answers for five dialogs: the message box uses up the first, empty one, and the fifth
    // dialog finds the list spent and is refused.
    ListedAnswers answers({"", "yes", "Ada", "/tmp/a.png"});
    scene.dialogs = &answers;
    RunAction(MakeInstruction("ShowMsgBox", {"Hello", "Title"}));
    RunAction(MakeInstruction("ShowYesNoMsgBox", {"yes", "Again?", "Q"}));
    RunAction(MakeInstruction("ShowTextInput", {"name", "Name?", "Who"}));
    RunAction(MakeInstruction("ShowOpenFile", {"file", "Open"}));
    RunAction(MakeInstruction("ShowYesNoMsgBox", {"refused", "More?", "Q"}));

    using Kind = SceneDialogs::Kind;
    // The actions take the message before the title, while Ask receives the title first. The file
    // dialog has only a title, so its message is empty.
    const std::vector<ListedAnswers::Asked> expected = {{Kind::Message, "Title", "Hello"},
                                                        {Kind::YesNo, "Q", "Again?"},
                                                        {Kind::Text, "Who", "Name?"},
                                                        {Kind::File, "Open", ""},
                                                        {Kind::YesNo, "Q", "More?"}};
    EXPECT_EQ(answers.asked, expected);
    EXPECT_EQ(FindVariable(scene.variables, "yes")->Gettexte(), "yes");
    EXPECT_EQ(FindVariable(scene.variables, "name")->Gettexte(), "Ada");
    EXPECT_EQ(FindVariable(scene.variables, "file")->Gettexte(), "/tmp/a.png");
    // A dialog that cannot be shown leaves an empty answer and says why.
    EXPECT_EQ(FindVariable(scene.variables, "refused")->Gettexte(), "");
    // Only the refusal counts as an error; the empty answer given to the message box adds none.
    EXPECT_EQ(scene.errors.errorMessages.size(), 1u);
}
} // namespace
