// Reading the help document's RTF for Kelmar's own help window.
#include "helptext/RtfText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kelmar {
namespace {

// Each row pairs a complete RTF group with the exact text expected, so a lost or extra blank fails
// as surely as a wrong letter.
TEST(RtfText, PlainTextOfTheMarkupTheDocumentUses) {
    struct TCase {
        const char* Name;
        const char* Rtf;
        const char* Text;
    };
    // Raw strings let the RTF backslashes through untouched. In the broken escape row the expected
    // text is split in two literals because \xBD followed directly by "e" would be read as one
    // longer hex escape.
    const TCase cases[] = {
        {"header groups skipped", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\info{\title T}}Texte\par})",
         "Texte\n"},
        {"Windows-1252 escapes", R"({\rtf1 oppos\'e9 \'e0 d\'e9g\'e9n\'e9r\'e9s\par})",
         "opposé à dégénérés\n"},
        {"the euro and quotes of 0x80-0x9F", R"({\rtf1 \'80 \'93x\'94\par})", "€ “x”\n"},
        {"Unicode with its fallback dropped", R"({\rtf1\uc1 \u966?\u948? x\par})", "φδ x\n"},
        {"literal braces and backslash", R"({\rtf1 \{a\}\\\par})", "{a}\\\n"},
        {"a control word eats one blank", R"({\rtf1 {\b gras} fin\par})", "gras fin\n"},
        {"bullet and tab", R"({\rtf1 \bullet\tab point\par})", "• point\n"},
        {"one line per paragraph", R"({\rtf1 un\par deux\par})", "un\ndeux\n"},
        // A broken escape stays visible instead of turning into another letter.
        {"broken escape", R"({\rtf1 oppos\'e au\par})",
         "oppos\xEF\xBF\xBD"
         "e au\n"},
        {"star destinations skipped", R"({\rtf1 {\*\generator x;}vu\par})", "vu\n"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RtfToPlainText(c.Rtf), c.Text) << c.Name;
}

// Searches for fragments rather than comparing the whole output, so other markup may change
// freely.
TEST(RtfText, HtmlKeepsTheFormattingAndEscapesText) {
    const std::string html =
        RtfToHtml(R"({\rtf1{\pard\qc\b\fs36 Kelmar\par}{\pard\li480\f1\fs18 a < b & c\par}})");
    EXPECT_NE(html.find("align=\"center\""), std::string::npos) << html;
    // RTF counts font sizes in half-points: \fs36 gives 36 / 2 = 18pt. The fragment runs on into
    // the text to tie the style to its own paragraph.
    EXPECT_NE(html.find("font-size:18pt; font-weight:bold\">Kelmar"), std::string::npos) << html;
    // \li480 is in twentieths of a point: 480 / 20 = 24pt, which is 32px at 96 pixels per inch.
    EXPECT_NE(html.find("margin-left:32px"), std::string::npos) << html;
    EXPECT_NE(html.find("font-family:monospace; white-space:pre\">a &lt; b &amp; c"),
              std::string::npos)
        << html;
}

TEST(RtfText, TheHelpDocumentReadsWhole) {
    std::ifstream file(KELMAR_HELP_DOCUMENT, std::ios::binary);
    // Stops here if the document can't be opened: an empty text would pass the search for U+FFFD
    // below.
    ASSERT_TRUE(file);
    std::stringstream rtf;
    rtf << file.rdbuf();
    const std::string text = RtfToPlainText(rtf.str());
    EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos); // no broken escape
    // Each phrase must lie within one paragraph, since \par puts a line feed in the text.
    for (const char* word : {"Résolution de triangles sphériques", "opposé au côté", "dégénérés",
                             "δ déclinaison", "kelmar-solve", "~/.config/kelmar/", "--version",
                             // how the sign letters turn the figure
                             "un angle affiché positif de lettre R tourne dans le sens inverse "
                             "des aiguilles d'une montre",
                             "et en miroir sinon"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

} // namespace
} // namespace kelmar
