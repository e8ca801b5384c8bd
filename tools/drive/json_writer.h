#pragma once

#include <string>
#include <string_view>

namespace kordevan::drive {

// Compact JSON that keeps its keys in the order they are written.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(long long number);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }

    const std::string& str() const { return out_; }

private:
    void separate();

    std::string out_;
    bool needComma_ = false;
};

} // namespace kordevan::drive
