#pragma once

#include "platform/core/Color.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace KorvArt {

// A kit as the kit table gives it: the shirt's pattern and colours, the shorts and the socks.
struct Kit {
    std::string name;
    std::string pattern = "plain";  // plain, stripes, hoops, sash or collar
    KorvEngine::Color shirt{0.6f, 0.6f, 0.6f, 1.0f};
    KorvEngine::Color second = KorvEngine::Color::White();
    KorvEngine::Color shorts = KorvEngine::Color::White();
    KorvEngine::Color socks{0.6f, 0.6f, 0.6f, 1.0f};
    std::string number;  // the digits on the back of the shirt; empty for none
    KorvEngine::Color numberColour = KorvEngine::Color::White();
};

// Where a body part takes its paint from.
enum class BodyRegion { Shirt, Chest, Shorts, Socks, Skin, Head, Boots, Gloves, Card };

// One body part: a rounded tube from one point to another, given from its bone's place in the
// rest pose (x outwards on a bone of one side), on a bone of the rig.
struct BodyPart {
    std::string name;
    std::string set;
    std::string bone;
    BodyRegion region = BodyRegion::Skin;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float radiusFrom = 0.05f;
    float radiusTo = 0.05f;
    float scaleSide = 1.0f;   // the cross-section's stretch sideways
    float scaleDepth = 1.0f;  // and front to back
    float blend = 0.0f;       // how much of the first end follows the parent bone
};

// Who wears what: a kit, the colours of the skin, hair, boots, gloves and card, the sets of parts
// of the body mesh and the sets made as parts of their own.
struct CharacterLook {
    std::string name;
    std::string kit;
    KorvEngine::Color skin{0.85f, 0.65f, 0.5f, 1.0f};
    KorvEngine::Color hair{0.15f, 0.1f, 0.06f, 1.0f};
    KorvEngine::Color boots = KorvEngine::Color::Black();
    KorvEngine::Color gloves = KorvEngine::Color::White();
    KorvEngine::Color card{1.0f, 0.85f, 0.05f, 1.0f};
    std::vector<std::string> bodySets;
    std::vector<std::string> partSets;
};

// The characters' drawing data: the kits (Art/Kits), the looks (Art/Looks) and the body parts
// (Art/Body). A bad row is skipped with one error line naming its file; the rest loads.
class CharacterStyle {
public:
    // Reads the three tables from the game's data.
    static CharacterStyle Load();
    // Reads the three tables from texts at hand (where names each in error lines).
    static CharacterStyle Parse(std::string_view kits, std::string_view looks, std::string_view body);

    // The kit of this name; a grey kit of that name when the table has none.
    Kit KitNamed(std::string_view name) const;
    // The look of this name; a plain look (every body set) when the table has none.
    CharacterLook LookNamed(std::string_view name) const;
    // The parts of these sets, with each part of a Left bone again on its Right bone, in the table's order.
    std::vector<BodyPart> PartsOf(const std::vector<std::string>& sets) const;

    const std::vector<Kit>& kits() const { return _kits; }
    const std::vector<CharacterLook>& looks() const { return _looks; }
    const std::vector<BodyPart>& parts() const { return _parts; }

    // The names of the defenders' kits, in the order the opposing side draws them.
    static constexpr std::string_view kAwayKits[] = {"Away1", "Away2", "Away3"};

private:
    void ReadKits(const std::vector<std::vector<std::string>>& rows, std::string_view where);
    void ReadLooks(const std::vector<std::vector<std::string>>& rows, std::string_view where);
    void ReadParts(const std::vector<std::vector<std::string>>& rows, std::string_view where);

    std::vector<Kit> _kits;
    std::vector<CharacterLook> _looks;
    std::vector<BodyPart> _parts;
};

}  // namespace KorvArt
