/*
 * Turns the text of a picture table into ImageSpec values. read takes the file line by line, drops
 * blank and '#' lines and passes the rest to parseLine, which cuts a line at '|' and then its
 * sixth field at ';' into the argument map. A wrong field count, a bad value or a number std::stod
 * rejects all leave read as one std::runtime_error that carries the path and line number.
 */
#include "ImageTable.h"
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {
std::string trim(const std::string& s)
{
    // The carriage return is in the set so that a table with CRLF line ends parses the same.
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        parts.push_back(trim(part));
    // std::getline yields no piece after a final separator, so the empty last field is added here:
    // "a|b|" gives three fields.
    if (!s.empty() && s.back() == sep)
        parts.emplace_back();
    return parts;
}

std::string unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}
}

ImageSpec ImageTable::parseLine(const std::string& line)
{
    const auto fields = split(line, '|');
    if (fields.size() < 5 || fields.size() > 6)
        throw std::runtime_error("expected 5 or 6 fields separated by '|'");
    ImageSpec spec;
    spec.name = fields[0];
    spec.width = std::stod(fields[1]);
    spec.height = std::stod(fields[2]);
    spec.density = std::stod(fields[3]);
    spec.painter = fields[4];
    if (spec.name.empty() || spec.width <= 0 || spec.height <= 0 || (spec.density != 1 && spec.density != 2))
        throw std::runtime_error("bad name, size or density");
    if (fields.size() == 6 && !fields[5].empty()) {
        for (const auto& kv : split(fields[5], ';')) {
            if (kv.empty())
                continue;
            const auto eq = kv.find('=');
            if (eq == std::string::npos)
                throw std::runtime_error("argument without '=': " + kv);
            // The first '=' separates key from value, so a value may contain more of them; a
            // repeated key keeps its last value.
            spec.args[trim(kv.substr(0, eq))] = unescape(trim(kv.substr(eq + 1)));
        }
    }
    return spec;
}

std::vector<ImageSpec> ImageTable::read(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<ImageSpec> specs;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        try {
            specs.push_back(parseLine(t));
        } catch (const std::exception& e) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    return specs;
}
