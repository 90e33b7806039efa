/*
 * Converts RTF help text to HTML or to plain UTF-8. One pass over the bytes builds a list of
 * paragraphs, each a list of runs of equally formatted characters, and the two public functions
 * write that list out. The reader keeps the current formatting in one state value, pushed at an
 * opening brace and popped at the closing one, so a change made inside a group ends with it.
 * Characters from plain bytes, escapes and control words all pass through one method, which
 * decides whether they are shown and which run they join. Unknown control words are ignored.
 */
#include "helptext/RtfText.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kelmar {

namespace {

// Character formatting and paragraph properties, saved on '{' and restored
// on '}'.
struct TRtfState {
    bool Bold = false;
    bool Italic = false;
    bool Fixed = false;
    // In half points, as \fsN gives it: 24 is 12pt.
    int HalfPoints = 24;
    bool Centred = false;
    int LeftIndent = 0; // twips
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    // Being part of the saved state, this is cleared by the brace that closes the group, nested
    // groups included.
    bool Skipped = false; // inside a destination that is not shown
    int Fallback = 1;     // \ucN: characters after \uN to drop
};

// Compares character formatting only: a change of indent, spacing or centring must not split a
// run.
bool operator==(const TRtfState& a, const TRtfState& b) {
    return a.Bold == b.Bold && a.Italic == b.Italic && a.Fixed == b.Fixed &&
           a.HalfPoints == b.HalfPoints;
}

// Windows-1252 0x80..0x9F; the rest of the upper half is Latin-1.
constexpr std::array<char32_t, 32> Cp1252High{
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Example: U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Byte 0x80 gives U+20AC from the table; 0xE9 is outside it and stays U+00E9.
char32_t FromCp1252(unsigned byte) {
    if (byte >= 0x80 && byte < 0xA0) return Cp1252High[byte - 0x80];
    return byte;
}

// −1 for anything but a hex digit, which the caller uses to detect a broken escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Paragraphs of styled runs, written out by the two front ends below.
struct TRun {
    TRtfState Style;
    std::u32string Text;
};
struct TParagraph {
    TRtfState Style;
    std::vector<TRun> Runs;
};

class TRtfReader {
public:
    explicit TRtfReader(std::string_view rtf) : rtf_(rtf) {}

    // Can be called once per reader, since it moves the result out. Groups use an explicit stack,
    // so deep nesting does not recurse; a closing brace without a partner is ignored. Raw line
    // breaks in the source are not text.
    std::vector<TParagraph> Read() {
        while (pos_ < rtf_.size()) {
            const char c = rtf_[pos_++];
            if (c == '{') {
                stack_.push_back(state_);
            } else if (c == '}') {
                if (!stack_.empty()) {
                    state_ = stack_.back();
                    stack_.pop_back();
                }
            } else if (c == '\\') {
                ControlWord();
            } else if (c != '\r' && c != '\n') {
                Put(static_cast<unsigned char>(c) < 0x80
                        ? static_cast<char32_t>(c)
                        : FromCp1252(static_cast<unsigned char>(c)));
            }
        }
        // Closes a last paragraph that has no \par; false keeps a text that does end with \par
        // from gaining an empty one.
        EndParagraph(false);
        return std::move(paragraphs_);
    }

private:
    // Entered with pos_ just after the backslash; leaves it after the whole control, including its
    // parameter and delimiter.
    void ControlWord() {
        if (pos_ >= rtf_.size()) return;
        const char c = rtf_[pos_];
        if (c == '\'') {
            // pos_ is at the apostrophe, the digits at the next two places: \'e9 gives 14 * 16 + 9
            // = 233, é. The bounds are tested first because the text may end inside the escape.
            const int high = pos_ + 1 < rtf_.size() ? HexDigit(rtf_[pos_ + 1]) : -1;
            const int low = pos_ + 2 < rtf_.size() ? HexDigit(rtf_[pos_ + 2]) : -1;
            if (high < 0 || low < 0) {
                Put(0xFFFD); // a broken escape stays visible
                ++pos_;
                return;
            }
            pos_ += 3;
            // A whole \'xx escape counts as one fallback character, not four.
            if (dropping_ > 0) {
                --dropping_;
                return;
            }
            Put(FromCp1252(static_cast<unsigned>(high * 16 + low)));
            return;
        }
        // A control symbol is one non-letter and takes no parameter or delimiter. Those not listed
        // here vanish. After a backslash and CR LF, the CR ends the paragraph and the main loop
        // drops the LF.
        if (!IsLetter(c)) {
            ++pos_;
            if (c == '~')
                Put(0xA0);
            else if (c == '*')
                state_.Skipped = true;
            else if (c == '\\' || c == '{' || c == '}')
                Put(static_cast<char32_t>(c));
            else if (c == '\r' || c == '\n')
                EndParagraph(true);
            return;
        }
        std::string word;
        while (pos_ < rtf_.size() && IsLetter(rtf_[pos_]))
            word += rtf_[pos_++];
        bool hasParameter = false;
        bool negative = false;
        long parameter = 0;
        if (pos_ < rtf_.size() && rtf_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        while (pos_ < rtf_.size() && rtf_[pos_] >= '0' && rtf_[pos_] <= '9') {
            hasParameter = true;
            // Further digits are consumed but ignored, so the value stays at or below 9999999 and
            // fits an int.
            if (parameter < 1000000) parameter = parameter * 10 + (rtf_[pos_] - '0');
            ++pos_;
        }
        if (negative) parameter = -parameter;
        // Only one space belongs to the control word; a second one is text.
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_; // the delimiter
        Apply(word, hasParameter, static_cast<int>(parameter));
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    void Apply(const std::string& word, bool hasParameter, int parameter) {
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasParameter || parameter != 0;
        if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info")
            state_.Skipped = true;
        else if (word == "par")
            EndParagraph(true);
        else if (word == "line")
            Put(U'\n');
        else if (word == "tab")
            Put(U'\t');
        else if (word == "pard") {
            // Resets paragraph properties only; bold, italic, font and size carry on.
            state_.Centred = false;
            state_.LeftIndent = state_.SpaceBefore = state_.SpaceAfter = 0;
        } else if (word == "b")
            state_.Bold = on;
        else if (word == "i")
            state_.Italic = on;
        else if (word == "fs" && hasParameter)
            state_.HalfPoints = parameter;
        else if (word == "f")
            state_.Fixed = parameter == 1;
        else if (word == "qc")
            state_.Centred = true;
        else if (word == "ql")
            state_.Centred = false;
        else if (word == "li")
            state_.LeftIndent = parameter;
        else if (word == "sb")
            state_.SpaceBefore = parameter;
        else if (word == "sa")
            state_.SpaceAfter = parameter;
        else if (word == "uc")
            state_.Fallback = parameter;
        else if (word == "u" && hasParameter) {
            Put(static_cast<char32_t>(parameter < 0 ? parameter + 65536 : parameter));
            dropping_ = state_.Fallback;
        } else if (word == "bullet")
            Put(0x2022);
        else if (word == "emdash")
            Put(0x2014);
        else if (word == "endash")
            Put(0x2013);
        else if (word == "lquote")
            Put(0x2018);
        else if (word == "rquote")
            Put(0x2019);
        else if (word == "ldblquote")
            Put(0x201C);
        else if (word == "rdblquote")
            Put(0x201D);
    }

    // A paragraph is opened by its first shown character, so skipped groups and dropped fallbacks
    // create none.
    void Put(char32_t c) {
        if (state_.Skipped) return;
        if (dropping_ > 0) {
            --dropping_;
            return;
        }
        if (!open_) {
            current_ = TParagraph{state_, {}};
            open_ = true;
        }
        // The paragraph takes the properties in effect at its end, as in RTF.
        current_.Style = state_;
        // Consecutive characters of equal formatting share a run, which becomes one span in the
        // HTML.
        if (current_.Runs.empty() || !(current_.Runs.back().Style == state_))
            current_.Runs.push_back({state_, {}});
        current_.Runs.back().Text += c;
    }

    // An explicit end with no text before it records an empty paragraph, which keeps blank lines.
    // Ends inside a skipped group do nothing.
    void EndParagraph(bool explicitEnd) {
        if (state_.Skipped) return;
        if (!open_) {
            if (explicitEnd) paragraphs_.push_back(TParagraph{state_, {}});
            return;
        }
        // Lets a \qc or \ql placed after the last character still count.
        current_.Style.Centred = state_.Centred;
        paragraphs_.push_back(std::move(current_));
        current_ = {};
        open_ = false;
    }

    // Not owned: the caller's text must outlive the reader.
    std::string_view rtf_;
    std::size_t pos_ = 0;
    TRtfState state_;
    std::vector<TRtfState> stack_;
    std::vector<TParagraph> paragraphs_;
    TParagraph current_;
    bool open_ = false;
    int dropping_ = 0;
};

// Escapes for element content; quotes are left alone, as the text is not put into attributes. The
// newline comes from \line.
void AppendEscaped(std::string& out, const std::u32string& text) {
    for (char32_t c : text) {
        switch (c) {
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        case U'&':
            out += "&amp;";
            break;
        case U'\n':
            out += "<br>";
            break;
        case U'\t':
            out += ' ';
            break;
        default:
            AppendUtf8(out, c);
        }
    }
}

// RTF lengths are twips (1/1440 inch); a text browser takes pixels, 96 to
// the inch.
std::string Pixels(int twips) {
    // 1440 / 96 = 15 twips to the pixel, fractions cut: 720 gives 48px, 14 gives 0px.
    return std::to_string(twips / 15) + "px";
}

} // namespace

// Styles are written inline on every paragraph and span, so the result needs no style sheet.
std::string RtfToHtml(std::string_view rtf) {
    std::string html;
    for (const TParagraph& p : TRtfReader(rtf).Read()) {
        html += "<p style=\"margin-top:" + Pixels(p.Style.SpaceBefore) +
                "; margin-bottom:" + Pixels(p.Style.SpaceAfter) +
                "; margin-left:" + Pixels(p.Style.LeftIndent) + "\"";
        if (p.Style.Centred) html += " align=\"center\"";
        html += '>';
        for (const TRun& run : p.Runs) {
            // Whole points only: 25 half points give 12pt.
            html += "<span style=\"font-size:" + std::to_string(run.Style.HalfPoints / 2) + "pt";
            if (run.Style.Bold) html += "; font-weight:bold";
            if (run.Style.Italic) html += "; font-style:italic";
            // Keeps runs of spaces, which HTML would otherwise collapse, so that columns line up.
            if (run.Style.Fixed) html += "; font-family:monospace; white-space:pre";
            html += "\">";
            AppendEscaped(html, run.Text);
            html += "</span>";
        }
        html += "</p>\n";
    }
    return html;
}

// Each paragraph ends with a newline, empty ones included, and \line gives one inside a paragraph;
// all styling is lost.
std::string RtfToPlainText(std::string_view rtf) {
    std::string text;
    for (const TParagraph& p : TRtfReader(rtf).Read()) {
        for (const TRun& run : p.Runs)
            for (char32_t c : run.Text)
                AppendUtf8(text, c == U'\t' ? U' ' : c);
        text += '\n';
    }
    return text;
}

} // namespace kelmar
