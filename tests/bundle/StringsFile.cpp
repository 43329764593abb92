/*
 * Turns the text of a strings table into a map from key to text, and lists the format specifiers
 * of a single value. One cursor, a position with its line number, moves forward through the text:
 * blanks and comments are skipped, then a quoted key, '=', a quoted value and ';' are demanded in
 * turn until the text runs out. A fault throws from where the cursor stands, so the caller gets a
 * whole table or none.
 */
#include "StringsFile.h"
#include <stdexcept>

namespace {
// Holds the text by reference, so the string must outlive the reader.
struct Reader {
    const std::string& s;
    size_t i = 0;
    int line = 1;

    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error("line " + std::to_string(line) + ": " + what);
    }
    void skipSpaceAndComments()
    {
        while (i < s.size()) {
            // Tested before isspace(), which also accepts '\n' and would leave the line uncounted.
            if (s[i] == '\n') {
                ++line;
                ++i;
            } else if (std::isspace(static_cast<unsigned char>(s[i]))) {
                ++i;
            } else if (s.compare(i, 2, "/*") == 0) {
                const size_t end = s.find("*/", i + 2);
                if (end == std::string::npos)
                    fail("unterminated comment");
                for (size_t k = i; k < end; ++k)
                    line += s[k] == '\n';
                i = end + 2;
            } else if (s.compare(i, 2, "//") == 0) {
                while (i < s.size() && s[i] != '\n')
                    ++i;
            } else {
                return;
            }
        }
    }
    std::string quoted()
    {
        if (i >= s.size() || s[i] != '"')
            fail("expected a quoted string");
        ++i;
        std::string out;
        while (i < s.size() && s[i] != '"') {
            char c = s[i++];
            // Catches a raw line break only; one written as an escape is put into c after this
            // test.
            if (c == '\n')
                fail("line break inside a string");
            if (c == '\\') {
                if (i >= s.size())
                    fail("dangling backslash");
                const char e = s[i++];
                switch (e) {
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                case 'r': c = '\r'; break;
                case '"': c = '"'; break;
                case '\\': c = '\\'; break;
                case '\'': c = '\''; break;
                default: fail(std::string("unknown escape \\") + e);
                }
            }
            out += c;
        }
        if (i >= s.size())
            fail("unterminated string");
        ++i;
        return out;
    }
    void expect(char c)
    {
        skipSpaceAndComments();
        if (i >= s.size() || s[i] != c)
            fail(std::string("expected '") + c + "'");
        ++i;
    }
};
}

std::map<std::string, std::string> StringsFile::parse(const std::string& text)
{
    std::map<std::string, std::string> table;
    Reader r{text};
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        r.i = 3;
    for (;;) {
        r.skipSpaceAndComments();
        if (r.i >= text.size())
            break;
        const std::string key = r.quoted();
        r.expect('=');
        r.skipSpaceAndComments();
        const std::string value = r.quoted();
        r.expect(';');
        // emplace() keeps the existing entry and answers false, which is how a repeated key shows.
        if (!table.emplace(key, value).second)
            r.fail("key repeated: " + key);
    }
    return table;
}

bool StringsFile::specifiers(const std::string& value, std::string& joined)
{
    joined.clear();
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%')
            continue;
        if (i + 1 >= value.size())
            return false;
        const char k = value[i + 1];
        if (k == '%') {
            // Steps over the second '%', so "%%d" gives no specifier.
            ++i;
            continue;
        }
        // The letter must follow at once: "%2d" and "%ld" are refused, and joined then holds just
        // the specifiers found before them.
        if (k != '@' && k != 's' && k != 'i' && k != 'd')
            return false;
        if (!joined.empty())
            joined += ' ';
        joined += '%';
        joined += k;
        ++i;
    }
    return true;
}
