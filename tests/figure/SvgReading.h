// Reading back the figure's SVG in tests: a small well-formedness check and
// the vertex circles with their unit vectors.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace kelmar::figure::test {

// A small well-formedness check: tags nest and close, attributes are
// quoted, character data holds no bare '<' or '&'.
inline bool WellFormed(const std::string& xml, std::string& why) {
    std::vector<std::string> open;
    std::size_t i = 0;
    // Scanning resumes just past the declaration's "?>", since the tag pattern below would refuse
    // a name starting with '?'.
    if (xml.rfind("<?xml ", 0) == 0) i = xml.find("?>") + 2;
    bool root = false;
    while (i < xml.size()) {
        const std::size_t lt = xml.find('<', i);
        const std::string text =
            xml.substr(i, lt == std::string::npos ? std::string::npos : lt - i);
        // Each '&' is tested from its own position against the five named entities, so a numeric
        // reference such as &#10; is refused too.
        for (std::size_t amp = text.find('&'); amp != std::string::npos;
             amp = text.find('&', amp + 1))
            if (!std::regex_search(text.substr(amp), std::regex("^&(amp|lt|gt|quot|apos);"))) {
                why = "bare & in " + text;
                return false;
            }
        if (lt == std::string::npos) break;
        if (open.empty() && root && text.find_first_not_of(" \n") != std::string::npos) {
            why = "text after the root";
            return false;
        }
        // The first '>' ends the tag even inside a quoted value: <a b="x>y"> is cut to a b="x,
        // which then fails as a bad tag.
        const std::size_t gt = xml.find('>', lt);
        if (gt == std::string::npos) {
            why = "unclosed tag";
            return false;
        }
        const std::string tag = xml.substr(lt + 1, gt - lt - 1);
        // Group 1 is the element name and group 3 the slash of a self-closing tag. Comments, CDATA
        // and single-quoted attributes do not match, so they count as bad tags.
        static const std::regex start(R"(^([A-Za-z][\w-]*)(\s+[\w:-]+="[^"<]*")*\s*(/?)$)");
        std::smatch m;
        // A closing tag must repeat the innermost open name exactly; "</g >" with a space is a
        // mismatch.
        if (tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1)) {
                why = "mismatched </" + tag.substr(1) + ">";
                return false;
            }
            open.pop_back();
        } else if (std::regex_match(tag, m, start)) {
            if (open.empty() && root) {
                why = "second root";
                return false;
            }
            root = true;
            // <g> is pushed and waits for </g>, while <circle .../> leaves the stack as it was.
            if (m[3].str().empty()) open.push_back(m[1].str());
        } else {
            why = "bad tag <" + tag + ">";
            return false;
        }
        i = gt + 1;
    }
    // An input with no element at all also returns false, but leaves why untouched.
    if (!open.empty()) why = "unclosed <" + open.back() + ">";
    return open.empty() && root;
}

struct TVertexSeen {
    std::array<long double, 3> Xyz;
    double Cx, Cy;
};

// Vertices by solution (1, 2) and name (A, B, C).
inline std::map<std::pair<int, char>, TVertexSeen> SvgVertices(const std::string& svg) {
    std::map<std::pair<int, char>, TVertexSeen> seen;
    // The attributes must come in this order; a circle written otherwise is not matched and is
    // simply absent from the map.
    static const std::regex vertex(
        R"re(<circle class="vertex" data-name="([ABC])" data-solution="([12])" data-xyz="(\S+) (\S+) (\S+)"[^>]* cx="([^"]+)" cy="([^"]+)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), vertex);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // An exponent's two digits are not counted: 1.23456789012e-05 has 14 digits, less 2, which
        // makes 12.
        for (int k = 3; k <= 5; ++k) // at least 12 significant digits
            EXPECT_GE(std::count_if(m[k].first, m[k].second,
                                    [](char ch) { return ch >= '0' && ch <= '9'; }) -
                          (m[k].str().find('e') != std::string::npos ? 2 : 0),
                      12)
                << m[k];
        // A second circle with the same solution and name replaces the first.
        seen[{std::stoi(m[2]), m[1].str()[0]}] = {
            {std::stold(m[3]), std::stold(m[4]), std::stold(m[5])},
            std::stod(m[6]),
            std::stod(m[7])};
    }
    return seen;
}

struct TSphereSeen {
    double Cx = 0, Cy = 0, R = 0;
};

inline TSphereSeen SvgSphere(const std::string& svg) {
    static const std::regex sphere(
        R"re(<circle class="sphere" cx="([^"]+)" cy="([^"]+)" r="([^"]+)")re");
    std::smatch m;
    // The failure is recorded without stopping the test, and the caller goes on with a sphere of
    // zeros.
    if (!std::regex_search(svg, m, sphere)) {
        ADD_FAILURE() << "no sphere";
        return {};
    }
    return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3])};
}

} // namespace kelmar::figure::test
