/*
 * Checks the layer between raw XML text and the TinyXML parser, and the helpers that read single
 * attributes. ElementNesting and MeasureXml scan the text without parsing it, and their figures
 * have to agree with what the parser would meet. The ParseXmlDocument tests then show what those
 * bounds are for: a text past a limit is cut before the offending element, the beginning stays
 * usable, and the call returns false with a message on standard output. The last tests cover
 * flags, integers and the message for an absent attribute.
 */
#include "model/XmlReading.h"

#include <gtest/gtest.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
// All the opening tags come first, then as many closing ones, so the result is a single chain of
// elements whose nesting equals depth.
std::string Nested(int depth, const std::string& open = "<a>", const std::string& close = "</a>")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}
} // namespace

TEST(ElementNesting, CountsElementsAsTheParserMeetsThem)
{
    struct Case
    {
        std::string text;
        int nesting;
    };
    // The figure is the deepest level, not a total: in the third case b closes itself and c holds
    // d, which gives 3, and chains of 3 and 5 side by side give 5, not 8. Comments, CDATA sections
    // and quoted attribute values do not count.
    const Case cases[] = {
        {"", 0},
        {"<a/>", 1},
        {"<a><b/><c><d /></c></a>", 3},
        {"<?xml version=\"1.0\" ?><!-- <a><a><a> --><a><![CDATA[<b><b>]]></a>", 1},
        {"<a x=\"<b><b>\" y='>'><c>t > u</c></a>", 2},
        {"<a x=\"/\"><b></b></a>", 2},
        // Other markup ends at its first '>', quotes or not, and what follows is read again.
        {"<!DOCTYPE d \"><a><a><a></a></a></a>\">", 3},
        {"<? x \"><a><a></a></a>", 2},
        {"< a><b></b>", 1},
        {"<_a><\xE9><b/></\xE9></_a>", 3},
        {Nested(3) + Nested(5), 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElementNesting(c.text, 100), c.nesting) << c.text;
}

TEST(ElementNesting, StopsCountingAboveTheBound)
{
    // The scan gives up at the first level past the bound, so 50 levels with a bound of 10 give
    // 11: enough to know that the limit is passed, but not the real depth.
    EXPECT_EQ(ElementNesting(Nested(50), 10), 11);
}

TEST(MeasureXml, CountsElementsAndTheMostAttributesOfOne)
{
    // The conversion of -1 gives the largest size_t, a bound that no text can reach.
    const std::size_t unbounded = static_cast<std::size_t>(-1);
    // The bounds are for nesting, elements and attributes, in that order. Element a has two
    // attributes and b has one, since the w=1 inside its quoted value is not an attribute; the
    // three in the comment and the equals sign in the text are ignored too.
    const XmlShape shape = MeasureXml("<a x='1' y=\"=\"><b z='<c w=1>' /><!-- <d e=1 f=2 g=3/> --><c/>t = u</a>",
                                      {100, unbounded, unbounded});
    EXPECT_EQ(shape.nesting, 2);
    EXPECT_EQ(shape.elements, 3u);
    EXPECT_EQ(shape.attributes, 2u);

    // Counting stops once a figure is past its bound.
    EXPECT_EQ(MeasureXml(Nested(10) + Nested(10), {100, 4, unbounded}).elements, 5u);
}

// The parser compares every attribute of an element with those before it: 40,000 attributes on
// one element took it half a minute.
TEST(ParseXmlDocument, CutsTheTextBeforeAnElementWithMoreAttributesThanTheBound)
{
    // Builds one element with the given number of attributes, named b0, b1 and so on, because a
    // repeated name would itself be a parse error.
    const auto element = [](std::size_t attributes)
    {
        std::string text = "<a";
        for (std::size_t i = 0; i < attributes; ++i)
            text += " b" + std::to_string(i) + "=''";
        return text + " />";
    };
    TiXmlDocument document;
    // The bound is inclusive: exactly maxXmlAttributes attributes still pass.
    EXPECT_TRUE(ParseXmlDocument(document, element(maxXmlAttributes)));
    ASSERT_NE(document.RootElement(), nullptr);

    CaptureStdout();
    EXPECT_FALSE(ParseXmlDocument(document, "<r><k v=\"1\" />" + element(40000) + "</r>"));
    // The expected text is Latin-1, and the literal is split after \xE9 because the "b" that
    // follows is a hexadecimal digit and would become part of the escape.
    EXPECT_EQ(GetCapturedStdout(), "Chargement : Le document XML a un \xE9l\xE9ment de plus de 100 attributs : seul le "
                                   "d\xE9"
                                   "but est lu.\n");
    // What comes before the element is kept.
    ASSERT_NE(document.RootElement(), nullptr);
    // The document still held the element of the first parse; finding k under the root shows that
    // the second parse replaced it.
    EXPECT_STREQ(document.RootElement()->FirstChildElement("k")->Attribute("v"), "1");
}

TEST(ParseXmlDocument, CutsDocumentsTooDeepForTheParserBeforeTheirDeepestElements)
{
    // About 2 MB of nested elements: the parser alone would exhaust the stack.
    const std::string text = "<k v=\"1\" />" + Nested(300000);
    TiXmlDocument document;
    CaptureStdout();
    EXPECT_FALSE(ParseXmlDocument(document, text));
    EXPECT_EQ(GetCapturedStdout(), "Chargement : Le document XML a des \xE9l\xE9ments imbriqu\xE9s sur plus de 5000 "
                                   "niveaux : seul le d\xE9"
                                   "but est lu.\n");
    // The root is k, the first element at the top level, so the nested chain has to be reached
    // from the document itself.
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_STREQ(document.RootElement()->Attribute("v"), "1");
    int depth = 0;
    // Goes down one a at a time until there is none, which measures how much of the chain survived
    // the cut.
    for (const TiXmlElement* element = document.FirstChildElement("a"); element;
         element = element->FirstChildElement("a"))
        ++depth;
    // The cut falls just before the first element past the bound, so the tree holds exactly the
    // permitted number of levels.
    EXPECT_EQ(depth, maxXmlNesting);

    // Hiding the nesting behind other markup does not help.
    CaptureStdout();
    // The leading markup ends at its first closing bracket despite the open quote, and the slash
    // inside the quoted x or in the text does not close an element, so each a still adds a level.
    EXPECT_FALSE(ParseXmlDocument(document, "<!x \">" + Nested(maxXmlNesting + 1, "<a x='/>'>t/>", "</a>")));
    EXPECT_NE(GetCapturedStdout(), "");
}

TEST(ParseXmlDocument, ParsesDocumentsAtTheBound)
{
    TiXmlDocument document;
    // The nesting bound is inclusive as well; only one level more is refused.
    EXPECT_TRUE(ParseXmlDocument(document, Nested(maxXmlNesting)));
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_STREQ(document.RootElement()->Value(), "a");
}

TEST(ParseXmlDocument, MalformedDocumentsKeepTheirBeginning)
{
    TiXmlDocument document;
    CaptureStdout();
    // Element c is never closed. The parser's own error text goes into the message, and b, read
    // before the error, is kept.
    EXPECT_FALSE(ParseXmlDocument(document, "<a><b x=\"1\" /><c>"));
    const std::string log = GetCapturedStdout();
    EXPECT_EQ(log, "Chargement : Le document XML est mal form\xE9 (Error reading Element value.) : seul le d\xE9"
                   "but est lu.\n");
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_NE(document.RootElement()->FirstChildElement("b"), nullptr);
}

// The parser stops without an error at a NUL byte or at text outside the elements: what follows is
// not read, so the document is not whole. Text without any element is not whole either.
TEST(ParseXmlDocument, TellsWhetherTheWholeTextWasRead)
{
    struct Case
    {
        std::string text;
        bool whole;
    };
    // Several top-level elements are accepted, and so is a text of white space alone. A repeated
    // attribute is an error. The texts with NUL bytes give their length, 11 for the first, because
    // a plain literal would stop at the first NUL.
    const Case cases[] = {
        {"<a><b /></a>\n", true},
        {"<?xml version=\"1.0\" ?>\n<a />\n<b />\n", true},
        {"", true},
        {" \n\t", true},
        {"du texte", false},
        {"<a /><b x=\"1\" x=\"2\" /><c />", false},
        {"<a />text<c />", false},
        {"<a />&amp;<c />", false},
        {std::string("<a />\0<c />", 11), false},
        {std::string("\0\0\0", 3), false},
        {"\xEF\xBB\xBF<a />", false},
    };
    for (const Case& c : cases)
    {
        TiXmlDocument document;
        CaptureStdout();
        EXPECT_EQ(ParseXmlDocument(document, c.text), c.whole) << c.text;
        // The output is dropped, but it must be fetched to end the capture before the next case
        // starts another.
        GetCapturedStdout();
    }
}

TEST(ReadFlag, ComparesTheWholeTextWithTheOneValueThatChangesTheDefault)
{
    TiXmlDocument document;
    document.Parse("<a t=\"true\" f=\"false\" T=\"True\" e=\"\" />");
    const TiXmlElement* element = document.RootElement();
    struct Case
    {
        const char* attribute;
        bool defaultValue;
        bool expected;
    };
    // With a default of false only "true" changes the flag, and with a default of true only
    // "false" does. "True" matches neither, so it gives the default both times.
    const Case cases[] = {{"t", false, true}, {"T", false, false}, {"e", false, false}, {"missing", false, false},
                          {"f", true, false}, {"T", true, true},   {"e", true, true},   {"missing", true, true}};
    for (const Case& c : cases)
    {
        // Starting from the opposite of the default, the cases that expect the default pass only
        // if ReadFlag writes it.
        bool value = !c.defaultValue;
        xmlread::ReadFlag(element, c.attribute, c.defaultValue, value);
        EXPECT_EQ(value, c.expected) << c.attribute << " " << c.defaultValue;
    }
}

TEST(MissingMessage, IsLoggedInLatin1OnlyWhenTheAttributeIsAbsent)
{
    TiXmlDocument document;
    document.Parse("<a n=\"7\" />");
    const TiXmlElement* element = document.RootElement();
    const std::string latin1Text = "d\xE9j\xE0 lu";
    struct Case
    {
        const char* attribute;
        xmlread::MissingMessage message;
        std::string log;
    };
    // A literal message is converted to Latin-1, while a std::string is printed as it stands. The
    // octal \351 is the same byte as \xE9, but takes three digits at most and so cannot swallow
    // the "e" after it.
    const Case cases[] = {
        {"n", "La coordonnée manque.", ""},
        {"missing", "La coordonnée manque.", "Chargement : La coordonn\351e manque.\n"},
        {"missing", latin1Text, "Chargement : d\xE9j\xE0 lu\n"},
        {"missing", "", ""},
        {"missing", {}, ""},
    };
    for (const Case& c : cases)
    {
        int value = 1;
        CaptureStdout();
        const bool present = xmlread::ReadInt(element, c.attribute, value, c.message);
        EXPECT_EQ(GetCapturedStdout(), c.log) << c.attribute;
        EXPECT_EQ(present, std::string(c.attribute) == "n");
        // An absent attribute leaves the variable at its earlier 1; only a present one overwrites
        // it.
        EXPECT_EQ(value, present ? 7 : 1);
    }
}
