/*
 * Checks how a geocoding answer in XML is turned into a status, a country code and a state code.
 * Small builder functions assemble answers from components, results and a status, and the tables
 * feed them, or hand-written broken ones, to GeocodingAnswer::Read. The first table holds answers
 * that count as read, even when the service refused or found nothing; the second holds those that
 * must fail with a reason and give no codes. The last test pins down that the scan ends once both
 * codes are found.
 */
#include "services/GeocodingAnswer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

using KorvProject::GeocodingAnswer;

namespace {

// One address component: its long name, short name and types, in the order the service writes them.
std::string Component(const std::string& shortName, std::initializer_list<const char*> types) {
    // The long name is the short name with " (long)" added, so a reader that took the wrong
    // element would give "NL (long)" instead of "NL" and fail the comparison. The texts go in
    // unescaped, so they must not contain XML markup characters.
    std::string xml = "  <address_component>\n   <long_name>" + shortName + " (long)</long_name>\n   <short_name>" +
                      shortName + "</short_name>\n";
    // The types follow the short name on purpose: a wanted type met before its short name makes
    // the read fail, as one of the failing cases shows.
    for (const char* type : types) xml += std::string("   <type>") + type + "</type>\n";
    return xml + "  </address_component>\n";
}

// The result has a type element of its own, outside any address component, which must not be
// mistaken for a component's type. An empty list gives a result without address components, which
// a failing case uses.
std::string Result(const std::vector<std::string>& components) {
    std::string xml = " <result>\n  <type>street_address</type>\n  <formatted_address>Somewhere</formatted_address>\n";
    for (const std::string& component : components) xml += component;
    return xml + "  <geometry><location><lat>52.3702</lat><lng>4.8952</lng></location></geometry>\n </result>\n";
}

// With an empty result list only the status is left in the answer. That is a good read for
// ZERO_RESULTS and a failed one for OK.
std::string Answer(const std::string& status, const std::vector<std::string>& results) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse>\n <status>" + status + "</status>\n";
    for (const std::string& result : results) xml += result;
    return xml + "</GeocodeResponse>\n";
}

// Only the province and the country carry a type the reader looks for. The street and the locality
// are there to be passed over, and the second type "political", shared by three of the four, must
// not decide anything.
const std::string kStreet = Component("12", {"street_number"});
const std::string kLocality = Component("Amsterdam", {"locality", "political"});
const std::string kProvince = Component("NH", {"administrative_area_level_1", "political"});
const std::string kCountry = Component("NL", {"country", "political"});

// One XML text and what reading it should give. An empty optional means that no such component was
// taken, which is different from a component with an empty text.
struct AnswerCase {
    const char* name;
    std::string xml;
    bool read;
    std::string status;
    std::optional<std::string> countryCode;
    std::optional<std::string> countryState;
    std::string errorPart;  // a part of the reason of a failed read
};

TEST(GeocodingAnswerTest, ReadsTheStatusAndTheShortNamesOfTheFirstCountryAndFirstArea) {
    // In the case across results, the first result holds a locality and BE, the second VLG and NL.
    // The country is taken from the first result, the scan goes on for the area and takes VLG, and
    // the later NL does not replace BE. For a status other than OK the read succeeds but the
    // results are left alone, so REQUEST_DENIED gives no country although NL is present.
    const std::vector<AnswerCase> cases = {
        {"a whole answer", Answer("OK", {Result({kStreet, kLocality, kProvince, kCountry}), Result({kProvince, kCountry})}),
         true, "OK", "NL", "NH", ""},
        {"no first-level area: the state text seen is not taken",
         Answer("OK", {Result({kStreet, kLocality, kCountry})}), true, "OK", "NL", std::nullopt, ""},
        {"the first component of each type wins, across results",
         Answer("OK", {Result({kLocality, Component("BE", {"country", "political"})}),
                       Result({Component("VLG", {"administrative_area_level_1", "political"}), kCountry})}),
         true, "OK", "BE", "VLG", ""},
        {"the wanted type after another type", Answer("OK", {Result({Component("GB", {"political", "country"})})}), true,
         "OK", "GB", std::nullopt, ""},
        {"no component of either type", Answer("OK", {Result({kStreet, kLocality})}), true, "OK", std::nullopt,
         std::nullopt, ""},
        {"nothing found for the place", Answer("ZERO_RESULTS", {}), true, "ZERO_RESULTS", std::nullopt, std::nullopt, ""},
        {"refused, even with results", Answer("REQUEST_DENIED", {Result({kCountry})}), true, "REQUEST_DENIED",
         std::nullopt, std::nullopt, ""},
        {"the status element found deeper in the document",
         "<Outer><Inner><status>OK</status></Inner>" + Result({kProvince, kCountry}) + "</Outer>", true, "OK", "NL",
         "NH", ""},
    };
    for (const AnswerCase& c : cases) {
        const GeocodingAnswer answer = GeocodingAnswer::Read(c.xml);
        EXPECT_EQ(answer.isRead(), c.read) << c.name << ": " << answer.error();
        EXPECT_EQ(answer.status(), c.status) << c.name;
        // Being read and being OK are separate: ZERO_RESULTS and REQUEST_DENIED are read without
        // an error, yet isOk is false for them.
        EXPECT_EQ(answer.isOk(), c.status == "OK") << c.name;
        EXPECT_EQ(answer.countryCode(), c.countryCode) << c.name;
        EXPECT_EQ(answer.countryState(), c.countryState) << c.name;
    }
}

// An answer that lacks what the scan needs is a failed read, never empty texts for the profile.
TEST(GeocodingAnswerTest, AnAnswerWithoutTheExpectedPartsIsAFailedReadWithItsReason) {
    // The cases follow the stages of a read: the text must parse as XML, a status element with
    // text must be found, then for OK there must be a result, a component, and text in the names
    // and types that are looked at. In the case of a country after a locality, the short name
    // "Amsterdam" belongs to the component before, so it must not be carried over to the country
    // that has none.
    const std::vector<AnswerCase> cases = {
        {"not XML", "<GeocodeResponse><status>OK</status><result>", false, "", {}, {}, "not XML"},
        {"an empty answer", "", false, "", {}, {}, "not XML"},
        {"an HTML error page", "<html><body><h1>Bad gateway</h1></body></html>", false, "", {}, {}, "no status element"},
        {"no status element", "<GeocodeResponse>" + Result({kCountry}) + "</GeocodeResponse>", false, "", {}, {},
         "no status element"},
        {"an empty status element", "<GeocodeResponse><status/>" + Result({kCountry}) + "</GeocodeResponse>", false, "",
         {}, {}, "status element has no text"},
        {"a status holding an element", "<GeocodeResponse><status><b>OK</b></status></GeocodeResponse>", false, "", {},
         {}, "status element has no text"},
        {"OK without a result", Answer("OK", {}), false, "OK", {}, {}, "no result"},
        {"results without components", Answer("OK", {Result({}), Result({})}), false, "OK", {}, {},
         "no address component"},
        {"an empty short name",
         Answer("OK", {Result({"<address_component><short_name/><type>country</type></address_component>"})}), false,
         "OK", {}, {}, "short_name without text"},
        {"an empty type", Answer("OK", {Result({"<address_component><short_name>NL</short_name><type></type>"
                                                "</address_component>"})}),
         false, "OK", {}, {}, "type without text"},
        {"a country without a short name after a locality",
         Answer("OK", {Result({kLocality, "<address_component><long_name>Netherlands</long_name>"
                                          "<type>country</type></address_component>"})}),
         false, "OK", {}, {}, "typed country has no short_name"},
        {"a type before the short name",
         Answer("OK", {Result({"<address_component><type>administrative_area_level_1</type><short_name>NH</short_name>"
                               "</address_component>"})}),
         false, "OK", {}, {}, "typed administrative_area_level_1 has no short_name"},
    };
    for (const AnswerCase& c : cases) {
        const GeocodingAnswer answer = GeocodingAnswer::Read(c.xml);
        EXPECT_FALSE(answer.isRead()) << c.name;
        // Matters for the later cases, whose status text is OK: a failed read must not count as OK
        // because of the status alone.
        EXPECT_FALSE(answer.isOk()) << c.name;
        // Only a part of the reason is searched for, so its wording around that part is free.
        EXPECT_NE(answer.error().find(c.errorPart), std::string::npos) << c.name << ": " << answer.error();
        // A failed read gives no codes at all, so a caller cannot pick up a half-finished result.
        EXPECT_EQ(answer.countryCode(), std::nullopt) << c.name;
        EXPECT_EQ(answer.countryState(), std::nullopt) << c.name;
    }
}

// Once both are found, what follows is not looked at, so a later broken component changes nothing.
TEST(GeocodingAnswerTest, TheScanStopsOnceBothAreFound) {
    // The last component has an empty short name and an empty type, and either of them makes the
    // read fail when it is reached, as the failing cases show. Here the province and the country
    // come first, so the scan has ended before it.
    const GeocodingAnswer answer = GeocodingAnswer::Read(
        Answer("OK", {Result({kProvince, kCountry, "<address_component><short_name/><type/></address_component>"})}));
    EXPECT_TRUE(answer.isRead()) << answer.error();
    EXPECT_EQ(answer.countryCode(), "NL");
    EXPECT_EQ(answer.countryState(), "NH");
}

}  // namespace
