#pragma once
// Internal to the core: a small streaming JSON writer for scene dumps.
#include <string>
#include <string_view>

namespace lk {

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void String(std::string_view value);
    void Number(double value);
    void Number(int value);
    void Bool(bool value);
    void Null();
    const std::string& Text() const { return out_; }

private:
    void Separate();
    std::string out_;
    bool needComma_ = false;
};

}  // namespace lk
