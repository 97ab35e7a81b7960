/*
 * Builds JSON by appending to one string, with needComma_ deciding where commas go. A finished
 * value or closing bracket sets the flag, and the next Separate writes the comma and clears it.
 * Nesting is not tracked, so callers must pair each Begin with its End.
 */
#include "engine/core/json_writer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/format.h"

namespace lk {

void JsonWriter::Separate() {
    if (needComma_)
        out_ += ',';
    needComma_ = false;
}

void JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
}
void JsonWriter::EndObject() {
    out_ += '}';
    needComma_ = true;
}
void JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
}
void JsonWriter::EndArray() {
    out_ += ']';
    needComma_ = true;
}

void JsonWriter::Key(std::string_view key) {
    String(key);
    out_ += ':';
    // String has just set the flag; clearing it keeps a comma from following the colon.
    needComma_ = false;
}

void JsonWriter::String(std::string_view value) {
    Separate();
    out_ += '"';
    // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and match the control character
    // test.
    for (unsigned char c : value) {
        if (c == '"')
            out_ += "\\\"";
        else if (c == '\\')
            out_ += "\\\\";
        else if (c == '\n')
            out_ += "\\n";
        else if (c == '\t')
            out_ += "\\t";
        else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof(buf), "\\u%04x", c);
            out_ += buf;
        } else
            out_ += static_cast<char>(c);
    }
    out_ += '"';
    needComma_ = true;
}

void JsonWriter::Number(double value) {
    Separate();
    // JSON has no notation for NaN or infinity.
    out_ += std::isfinite(value) ? ToText(value) : "null";
    needComma_ = true;
}

void JsonWriter::Number(int value) {
    Separate();
    out_ += std::to_string(value);
    needComma_ = true;
}

void JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
    needComma_ = true;
}

void JsonWriter::Null() {
    Separate();
    out_ += "null";
    needComma_ = true;
}

}  // namespace lk
