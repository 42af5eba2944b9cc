#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace VellFramework {

// The untyped face of every config table: what the loaders need to fill a table slot from the
// game's text resources, whatever its record type.
class IConfigDataTable {
public:
    virtual ~IConfigDataTable() = default;

    // The table's name, as the load logs show it.
    virtual const std::string& GetName() const = 0;
    // Starts loading several texts into the table as one; it is completed by EndLoadAppend.
    virtual void BeginLoadAppend() = 0;
    // Completes a load started by BeginLoadAppend: the table becomes loaded and builds its
    // look-ups once over everything read. Does nothing when no such load is under way.
    virtual void EndLoadAppend() = 0;
    // Reads the records of one table text. Throws std::invalid_argument "Content is null or
    // empty" for empty text, and std::invalid_argument naming the line and field of the first
    // fault of a malformed text (nothing of that text is added).
    virtual void LoadFromString(std::string_view content) = 0;
    // Reads the records of a resource's text; std::invalid_argument "Asset data is invalid"
    // when the resource is missing.
    virtual void LoadFromAsset(const std::optional<std::string>& asset) = 0;
    // Reads the records of the text resource at a resource path such as "Config/ConfigTeam";
    // std::invalid_argument "Asset path is null or empty" for an empty path, "Asset data is
    // invalid" when no text resource exists there.
    virtual void LoadFromAssetPath(std::string_view assetPath) = 0;
    // Empties the table and marks it not loaded (its look-up indexes stay as they are).
    virtual void Clear() = 0;

    // Whether a complete load has filled the table (for reports such as --check-config).
    virtual bool IsLoadComplete() const = 0;
    // How many records the table holds (for reports such as --check-config).
    virtual int32_t RecordCount() const = 0;
};

}  // namespace VellFramework
