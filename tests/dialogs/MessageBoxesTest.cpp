// The message, yes/no and text input boxes: their layout, their answers through the handlers, and
// the same answers through real clicks, typing and close requests.
#include "ScreenDriver.h"

#include "diagnostics/Latin1.h"
#include "dialogs/Buttons.h"
#include "dialogs/DialogLoop.h"
#include "dialogs/DialogText.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/MessageText.h"
#include "dialogs/OpenFile.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace screen;

namespace
{
class DialogBoxes : public testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no box is built without a
    // display.
    void SetUp() override { ASSERT_TRUE(nw::OpenDisplay()); }

    static int Line() { return nw::LineHeight(); }

    // The last pixel column inside the widget, not the one after it: x 20 and width 30 give 49.
    static int Right(const Fl_Widget& widget) { return widget.x() + widget.w() - 1; }

    // A one-line message exactly `width` pixels wide, made of wide, middle and narrow letters.
    static std::string MessageOfWidth(int width)
    {
        // Tries up to 25 x 25 x 25 mixtures and measures each whole text, so no letter width is
        // assumed. If the font offers no match, the test is marked failed and goes on with an
        // empty message.
        for (int wide = 0; wide < 25; ++wide)
            for (int middle = 0; middle < 25; ++middle)
                for (int narrow = 0; narrow < 25; ++narrow)
                {
                    const std::string text =
                        std::string(wide, 'M') + std::string(middle, 'a') + std::string(narrow, 'i');
                    if (nw::MeasureText(text).w == width)
                        return text;
                }
        ADD_FAILURE() << "no message of width " << width;
        return "";
    }

    // The boxes write their answer here. The starting text is none of their answers, so a box that
    // closes without answering can be told apart.
    std::string answer = "untouched";
};

TEST_F(DialogBoxes, MsgBoxPutsOkAt20UnderANarrowMessageAndCentresItUnderAWideOne)
{
    for (const std::string& message : {std::string("Hi"), std::string("A message wide enough to centre the button")})
    {
        nw::MsgBox box("Title", message);
        const int w = box.message->w();
        const int h = box.message->h();
        const int bw = box.ok->w();
        EXPECT_EQ(box.message->x(), 5);
        EXPECT_EQ(box.message->y(), 5);
        EXPECT_EQ(h, Line());
        // Centred from the message's left edge at 5: a message 200 wide and a button 30 wide give
        // 5 + 100 - 15 = 90. Below 60 pixels the button stays at 20.
        EXPECT_EQ(box.ok->x(), w < 60 ? 20 : 5 + w / 2 - bw / 2) << message;
        EXPECT_EQ(box.ok->y(), h + 24);
        // The wider of message and button decides. With a button 30 wide, a message of 200 gives
        // max(204, 119) + 6 = 210, and one of 12 gives max(16, 49) + 6 = 55.
        EXPECT_EQ(box.w(), std::max(w + 4, Right(*box.ok)) + 6) << message;
        EXPECT_EQ(box.h(), h + box.ok->h() + 34);
        // The white panel reaches (w + 10, h + 15), its grey edge on the last row.
        EXPECT_EQ(box.panel->w(), w + 11);
        // One more than the last row, since rows count from 0.
        EXPECT_EQ(box.panel->h(), h + 16);
        EXPECT_EQ(box.panelEdge->y(), h + 15);
    }
}

TEST_F(DialogBoxes, ButtonsFollowTheirCaptionAndTheMessageItsLines)
{
    nw::MsgBox box("", "one\ntwo\nthree");
    EXPECT_EQ(box.message->h(), 3 * Line());
    EXPECT_EQ(box.ok->y(), 3 * Line() + 24);
    const nw::TextExtent caption = nw::MeasureText("Ok");
    EXPECT_EQ(box.ok->w(), caption.w + 8);
    EXPECT_EQ(box.ok->h(), Line() + 8);

    nw::Button button(0, 0, "Ok");
    // A new caption resizes the button at once: the longer line sets the width, the number of
    // lines the height.
    button.SetCaption("Two\nlines");
    EXPECT_EQ(button.w(), nw::MeasureText("lines").w + 8);
    EXPECT_EQ(button.h(), 2 * Line() + 8);
}

TEST_F(DialogBoxes, EmptyMessageStillShowsItsButtonInsideTheWindow)
{
    nw::MsgBox box("", "");
    EXPECT_EQ(box.ok->x(), 20);
    // More than the 8 pixels of padding, so the caption takes up room of its own.
    EXPECT_GT(box.ok->w(), 8);
    EXPECT_LE(box.ok->x() + box.ok->w(), box.w());
    EXPECT_LE(box.ok->y() + box.ok->h(), box.h());
}

TEST_F(DialogBoxes, YesNoBoxIsNeverNarrowerThanFor146Pixels)
{
    // Messages under 120 pixels get the width of a 146-pixel one, 146 + 10 = 156. From 120 up the
    // box follows its message, so 130 gives 140, which is narrower than the box of a very short
    // message.
    const std::string at146 = MessageOfWidth(146);
    const std::string at130 = MessageOfWidth(130);
    for (const std::string& message : {std::string("Ok?"), at146, at130})
    {
        nw::YesNoMsgBox box("", message, answer);
        const int w = box.message->w();
        const int expectedWidth = w < 120 ? 156 : w + 10;
        EXPECT_EQ(box.w(), expectedWidth) << message;
        EXPECT_EQ(box.h(), box.message->h() + box.yes->h() + 34);
        // The buttons are placed around the middle of this inner width, with ten free pixels
        // between them. For 146, Yes ends at 73 - 6 = 67 and No starts at 73 + 5 = 78.
        const int W = expectedWidth - 10;
        EXPECT_EQ(Right(*box.yes), W / 2 - 6) << message;
        EXPECT_EQ(box.no->x(), W / 2 + 5) << message;
        EXPECT_EQ(box.yes->y(), box.message->h() + 24);
        EXPECT_EQ(box.no->y(), box.yes->y());
    }
    // The same formulas once more as plain numbers, so that a mistake repeated in the expressions
    // above would still show.
    nw::YesNoMsgBox shortBox("", "Ok?", answer);
    EXPECT_EQ(Right(*shortBox.yes), 67);
    EXPECT_EQ(shortBox.no->x(), 78);
}

TEST_F(DialogBoxes, TextInputPlacesItsFieldAndButtonBelowTheMessage)
{
    const std::string wide = MessageOfWidth(300);
    for (const std::string& message : {std::string("Name?"), wide})
    {
        nw::TextInput box("", message, answer);
        const int w = box.message->w();
        const int h = box.message->h();
        EXPECT_EQ(box.field->x(), 5);
        EXPECT_EQ(box.field->y(), h + 20);
        // Five pixels narrower than the message, but room to type under a short one.
        EXPECT_EQ(box.field->w(), std::max(w - 5, 200)) << message;
        EXPECT_EQ(box.ok->y(), h + 74);
        EXPECT_EQ(box.ok->x(), w < 60 ? 20 : 5 + w / 2 - box.ok->w() / 2);
        EXPECT_EQ(box.h(), h + box.ok->h() + 84);
        // The field starts at 5 and is at least 200 wide, hence the 205. A message of 40 gives 209
        // + 6 = 215 and one of 300 gives 304 + 6 = 310, as long as the button ends further left.
        EXPECT_EQ(box.w(), std::max(std::max(w, 205) + 4, Right(*box.ok)) + 6);
        EXPECT_EQ(std::string(box.field->value()), "");
    }
}

TEST_F(DialogBoxes, HandlersAnswerAndClose)
{
    {
        nw::YesNoMsgBox box("", "?", answer);
        // Calls the handler directly, without an event, so only the answer and the closing are
        // tested here.
        box.on_button_yes_clicked();
        EXPECT_EQ(answer, "yes");
        EXPECT_FALSE(box.shown());
    }
    {
        nw::YesNoMsgBox box("", "?", answer);
        box.on_button_no_clicked();
        EXPECT_EQ(answer, "no");
    }
    {
        // Typed text comes back in the game's Latin-1.
        nw::TextInput box("", "?", answer);
        // The field holds UTF-8. The two bytes C3 A9 become the single byte E9, while the euro
        // sign has no place in Latin-1 and comes back as a question mark.
        box.field->value("Zo\xC3\xA9 \xE2\x82\xAC");
        box.on_button_clicked();
        EXPECT_EQ(answer, "Zo\xE9 ?");
        EXPECT_FALSE(box.shown());
    }
    nw::MsgBox box("", "!");
    box.on_button_clicked();
    EXPECT_FALSE(box.shown());
}

TEST_F(DialogBoxes, TitleAndMessageShowTheirLatin1Characters)
{
    // A hex escape takes in every hex digit that follows it. The letters after these escapes are
    // s, t and j, which are not hex digits; a text with a letter from a to f there needs its
    // literal split.
    nw::MsgBox box("R\xE9sultat", "Bient\xF4t\nd\xE9j\xE0");
    EXPECT_STREQ(box.label(), "R\xC3\xA9sultat");
    // As the window manager reads them: the plain title in Latin-1, the desktop's in UTF-8.
    EXPECT_EQ(TextProperty(box, "WM_NAME"), "R\xE9sultat");
    EXPECT_EQ(TextProperty(box, "_NET_WM_NAME"), "R\xC3\xA9sultat");
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(box.message->Lines().size(), 2u);
    EXPECT_EQ(box.message->Lines()[0], "Bient\xC3\xB4t");
    EXPECT_EQ(box.message->Lines()[1], "d\xC3\xA9j\xC3\xA0");
}

TEST_F(DialogBoxes, HugeMessagesWrapAndScrollSoTheButtonsStayOnScreen)
{
    int areaX, areaY, areaW, areaH;
    Fl::screen_work_area(areaX, areaY, areaW, areaH);
    std::string manyLines;
    for (int i = 0; i < 5000; ++i)
        manyLines += "line " + std::to_string(i) + "\n";
    // The first message has no space to break at and tests the width; the second has 5000 short
    // lines and tests the height.
    for (const std::string& message : {std::string(10000, 'W'), manyLines})
    {
        nw::YesNoMsgBox box(std::string(10000, 'T'), message, answer);
        EXPECT_LE(box.w(), areaW);
        EXPECT_LE(box.h(), areaH);
        EXPECT_LE(box.no->x() + box.no->w(), box.w());
        EXPECT_LE(box.no->y() + box.no->h(), box.h());
        EXPECT_GT(box.message->Lines().size(), 1u);
        WaitUntilShown(box);
    }
    nw::MsgBox tall("", manyLines);
    EXPECT_TRUE(tall.message->Scrolls());
    // The temporary box lives until the check has read its message.
    EXPECT_FALSE(nw::MsgBox("", "short").message->Scrolls());
}

// The window system measures text in 16 bits: these paragraphs are wider than 32,767 pixels.
TEST_F(DialogBoxes, ParagraphsWiderThanTheWindowSystemMeasuresWrapAndShowEveryLetter)
{
    int areaX, areaY, areaW, areaH;
    Fl::screen_work_area(areaX, areaY, areaW, areaH);
    std::string words = "word";
    for (int i = 1; i < 1000; ++i)
        words += " word";
    // The check below needs letters wider than 8 pixels on average, because 4096 x 8 is exactly 1
    // << 15 and not greater.
    const std::string letters(4096, 'm');
    EXPECT_GT(nw::MeasureText(letters).w, 1 << 15);

    for (const std::string& message : {letters, words})
    {
        nw::MsgBox box("", message);
        nw::YesNoMsgBox yesNo("", message, answer);
        nw::TextInput input("", message, answer);
        // The list's type is spelled out because pointers to three different classes give the
        // compiler no common type to deduce.
        for (const nw::MessageWindow* window : std::initializer_list<const nw::MessageWindow*>{&box, &yesNo, &input})
        {
            const nw::MessageText& text = *window->message;
            ASSERT_GT(text.Lines().size(), 1u);
            std::string shown;
            for (const std::string& line : text.Lines())
            {
                EXPECT_LE(nw::MeasureText(line).w, text.w());
                // Puts the message together again from its lines. A break between words drops the
                // space, so it is added back; the long run of letters is broken inside a word and
                // loses nothing. A lost or doubled letter then makes the comparison fail.
                shown += (shown.empty() || message == letters ? "" : " ") + line;
            }
            EXPECT_EQ(shown, message);
            // The text takes most of the screen's width, and the box holds it.
            EXPECT_GT(text.w(), areaW / 2);
            EXPECT_GE(text.h(), 2 * Line());
            EXPECT_GT(window->w(), text.w());
            EXPECT_LE(window->w(), areaW);
        }
    }
}

TEST_F(DialogBoxes, TitlesAreCutAsTheGameWindowsAre)
{
    // Each Latin-1 byte becomes two bytes of UTF-8, so the expected title is maxWindowTitleLength
    // characters but twice as many bytes.
    const std::string huge(16'000'000, '\xE8');
    std::string cut;
    for (std::size_t i = 0; i < maxWindowTitleLength; ++i)
        cut += "\xC3\xA8";
    // The comparison is by content, as one side is a std::string, and the temporary box lives
    // until it is done.
    EXPECT_EQ(nw::MsgBox(huge, "").label(), cut);
    EXPECT_EQ(nw::YesNoMsgBox(huge, "", answer).label(), cut);
    EXPECT_EQ(nw::TextInput(huge, "", answer).label(), cut);
    EXPECT_EQ(nw::OpenFile(huge, true, answer).label(), cut);
}

TEST(DialogLineBreaking, LongLinesBreakAfterTheirLastSpaceOrInsideAWord)
{
    // Every character is 10 pixels wide.
    const auto width = [](const char*, int count) { return 10 * count; };
    // At 40 pixels four characters fit. "ab cdefghij" could hold "ab c", but breaks at the space
    // and drops it, leaving "ab"; the rest has no space and is cut into "cdef" and "ghij". A line
    // break in the text always starts a new line, so two in a row keep an empty one.
    const struct
    {
        const char* text;
        int maxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 50, {""}},
        {"short\nlines", 50, {"short", "lines"}},
        {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"ab cdefghij", 40, {"ab", "cdef", "ghij"}},
        {"a\n\nb", 10, {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nw::BreakLines(c.text, c.maxWidth, width), c.lines) << c.text;
}

// Adds nothing to the fixture. It gives the tests with real events a suite name of their own,
// which still begins with "Dialog" as the display lock requires.
class DialogBoxesOnScreen : public DialogBoxes
{
};

TEST_F(DialogBoxesOnScreen, YesNoAnswersTheButtonClickedOrNothingWhenClosed)
{
    // The actions only choose a branch below; they are not compared with the buttons' captions.
    const struct
    {
        const char* action;
        std::string expected;
    } cases[] = {{"Oui", "yes"}, {"Non", "no"}, {"close box", "untouched"}};
    for (const auto& c : cases)
    {
        // The previous case may have left its answer here.
        answer = "untouched";
        nw::YesNoMsgBox box("Question", "Continuer ?", answer);
        // Only waits and never calls show(), so the box has to appear by itself.
        WaitUntilShown(box);
        const std::string action = c.action;
        if (action == "close box")
            RequestClose(box);
        else
        {
            const Fl_Widget& button = action == "Oui" ? *box.yes : *box.no;
            // The returned command is destroyed at the end of the statement, which waits for
            // xdotool to finish. The click is then handled by the loop in RunUntilHidden.
            ClickIn(box, CentreX(button), CentreY(button));
        }
        RunUntilHidden(box);
        EXPECT_EQ(answer, c.expected) << action;
    }
}

TEST_F(DialogBoxesOnScreen, TypedTextCountsOnlyWhenOkIsPressed)
{
    {
        nw::TextInput box("", "Nom ?", answer);
        WaitUntilShown(box);
        ClickAndType(box, CentreX(*box.field), CentreY(*box.field), "Ada").Wait();
        // Return does not confirm.
        Xdotool({"key", "Return"}).Wait();
        // Gives the key press up to 0.2 seconds to be handled. Without these turns the box would
        // still be open simply because nothing had read the event.
        for (int i = 0; i < 20; ++i)
            Fl::wait(0.01);
        EXPECT_TRUE(box.shown());
        EXPECT_STREQ(box.field->value(), "Ada");
        ClickIn(box, CentreX(*box.ok), CentreY(*box.ok));
        RunUntilHidden(box);
        EXPECT_EQ(answer, "Ada");
    }
    answer = "untouched";
    nw::TextInput box("", "Nom ?", answer);
    WaitUntilShown(box);
    ClickAndType(box, CentreX(*box.field), CentreY(*box.field), "Bob").Wait();
    // Waits up to a second for the whole text. Closing earlier would not show that text already
    // typed is dropped.
    for (int i = 0; i < 20 && std::string(box.field->value()) != "Bob"; ++i)
        Fl::wait(0.05);
    RequestClose(box);
    RunUntilHidden(box);
    EXPECT_EQ(answer, "untouched");
}

TEST_F(DialogBoxesOnScreen, TenDialogsInARowLeaveNothingBehindForTheNextOneOrTheGameWindow)
{
    // Opened before the dialogs and kept through all of them, so it meets whatever they change in
    // the shared display connection or drawing state.
    sf::RenderWindow game(sf::VideoMode(40, 30), "game", sf::Style::Close);
    for (int round = 0; round < 10; ++round)
    {
        answer = "untouched";
        // Rounds 0, 3, 6 and 9 show a message box; of the others, 1, 4 and 7 answer yes and 2, 5
        // and 8 answer no.
        if (round % 3 == 0)
        {
            nw::MsgBox box("Info " + std::to_string(round), "Message");
            WaitUntilShown(box);
            ClickIn(box, CentreX(*box.ok), CentreY(*box.ok));
            RunUntilHidden(box);
            continue;
        }
        nw::YesNoMsgBox box("Question " + std::to_string(round), "Encore ?", answer);
        WaitUntilShown(box);
        const bool yes = round % 3 == 1;
        ClickIn(box, CentreX(yes ? *box.yes : *box.no), CentreY(yes ? *box.yes : *box.no));
        RunUntilHidden(box);
        EXPECT_EQ(answer, yes ? "yes" : "no") << round;
    }

    // The colour is read back from the window's own buffer, before any display(), to show that
    // drawing still works after the dialogs.
    game.clear(sf::Color(200, 30, 60));
    sf::Texture copy;
    copy.create(40, 30);
    copy.update(game);
    EXPECT_EQ(copy.copyToImage().getPixel(20, 15), sf::Color(200, 30, 60));
}
} // namespace
