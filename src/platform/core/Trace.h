#pragma once

#include "platform/core/Event.h"
#include "platform/scene/SceneService.h"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace KorvEngine {

class Scene;

// One value of a trace record: text, a whole number, a number or a flag.
class TraceValue {
public:
    using Value = std::variant<std::string, int64_t, double, float, bool>;

    TraceValue(std::string text) : _value(std::move(text)) {}
    TraceValue(std::string_view text) : _value(std::string(text)) {}
    TraceValue(const char* text) : _value(std::string(text)) {}
    TraceValue(bool flag) : _value(flag) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    TraceValue(I number) : _value(static_cast<int64_t>(number)) {}
    TraceValue(double number) : _value(number) {}
    TraceValue(float number) : _value(number) {}

    // The value itself.
    const Value& value() const { return _value; }
    // The text, or null when the value is no text.
    const std::string* text() const { return std::get_if<std::string>(&_value); }

    bool operator==(const TraceValue&) const = default;

private:
    Value _value;
};

// A named value of a trace record.
struct TraceField {
    std::string key;
    TraceValue value;
};

// One thing that happened, as the trace records it.
struct TraceRecord {
    uint64_t frame = 0;
    double time = 0.0;  // game time in seconds since the scene was loaded
    std::string kind;
    std::vector<TraceField> fields;

    // The value of the field with this key, or null.
    const TraceValue* Find(std::string_view key) const;
    // Whether the record has this kind and its "value" field is this text.
    bool Matches(std::string_view kind, std::string_view value) const;
};

// The record of what happened in a run (status changes, events, scores, input, errors), for
// tests, replays and bug reports. Every record is announced to listeners; with a file open it is
// also written as one line of JSON: {"frame":…,"time":…,"kind":"…", then the record's fields in
// order}. The same seed and input give the same file byte for byte: numbers are written in
// their shortest exact form, independent of the locale. Each line is flushed as it is written,
// so a crash keeps everything before it. Reached through scene.GetService<Trace>().
class Trace : public SceneService {
public:
    explicit Trace(Scene& scene);
    ~Trace() override;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Starts writing records to a file (replacing it); false, with an error logged, when it
    // cannot be opened.
    bool Open(const std::filesystem::path& file);
    // Stops writing to the file.
    void Close();
    // Whether records are being written to a file.
    bool IsOpen() const { return _file.is_open(); }
    // Whether anyone takes records (a file or a listener); callers on busy paths skip building
    // a record nobody reads.
    bool IsRecording() const { return IsOpen() || onRecord.SubscriberCount() > 0; }

    // Records that something of this kind happened now, with its fields in order. Fields named
    // "frame", "time" or "kind" clash with the line's own and are left out, with an error logged.
    void Add(std::string_view kind, std::vector<TraceField> fields = {});

    // Raised for every record, whether or not a file is open.
    EventOf<const TraceRecord&> onRecord;

    // The JSON line a record is written as (without the line end).
    static std::string FormatLine(const TraceRecord& record);

private:
    void DropClashingFields(TraceRecord& record) const;
    void Write(const TraceRecord& record);

    Scene& _scene;
    std::ofstream _file;
    std::filesystem::path _path;
    bool _writeFailed = false;
};

}  // namespace KorvEngine
