// GetUserDefaultUILanguage and GetLocaleInfoA from the environment, as
// desktop programs read the user's language.
#include "test_support.h"

#include <cstdlib>
#include <string>

namespace {

// Null leaves a variable unset, while an empty string sets it to nothing. The two are kept apart
// because both must give the same result.
struct Environment {
    const char* language;  // LANGUAGE
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
};

struct LanguageCase {
    const char* what;
    Environment env;
    LANGID id;
    const char* iso639;
    const char* iso3166;
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the bytes of
// the structure.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.what;
}

void Put(const char* name, const char* value) {
    if (value == nullptr) {
        unsetenv(name);
    } else {
        setenv(name, value, 1);
    }
}

// Saves the four variables before each case and puts them back after it, so that the user's own
// settings survive the run.
class UserLanguage : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The text "\1" marks a variable that was not set. An empty string could not, as a
            // variable can be set to that.
            saved_.push_back(value == nullptr ? std::string("\1") : std::string(value));
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < saved_.size(); ++i)
            Put(kNames[i], saved_[i] == "\1" ? nullptr : saved_[i].c_str());
    }
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::string> saved_;
};

// The returned length includes the terminating null, so "pt" comes back as 3 and two characters
// are kept. An empty name has length 1 and gives an empty string, which differs from "(none)", the
// mark of a failed call.
std::string Info(LCID lcid, LCTYPE type) {
    char buffer[16] = "unchanged";
    int n = GetLocaleInfoA(lcid, type, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n - 1)) : "(none)";
}

TEST_P(UserLanguage, IsReadFromTheEnvironment) {
    const LanguageCase& c = GetParam();
    // All four are written in each case; one left over from outside could take precedence over
    // those under test.
    Put("LANGUAGE", c.env.language);
    Put("LC_ALL", c.env.lc_all);
    Put("LC_MESSAGES", c.env.lc_messages);
    Put("LANG", c.env.lang);
    LANGID id = GetUserDefaultUILanguage();
    EXPECT_EQ(id, c.id);
    LCID lcid = MAKELCID(id, SORT_DEFAULT);
    EXPECT_EQ(Info(lcid, LOCALE_SISO639LANGNAME), c.iso639);
    EXPECT_EQ(Info(lcid, LOCALE_SISO3166CTRYNAME), c.iso3166);
    // The user's default locale names the same.
    EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME), c.iso639);
}

// An identifier holds the language in its low 10 bits and the region above them: 0x0416 and 0x0816
// are both language 0x16, with regions 1 and 2. LC_ALL wins over LC_MESSAGES, and that over LANG.
// LANGUAGE, a list split at colons, wins over them unless the locale they choose is C. A language
// with no identifier of its own still reports its name, with an empty region.
const LanguageCase kLanguageCases[] = {
    {"german_with_codeset", {nullptr, nullptr, nullptr, "de_DE.UTF-8"}, 0x0407, "de", "DE"},
    {"brazilian", {nullptr, nullptr, nullptr, "pt_BR.UTF-8"}, 0x0416, "pt", "BR"},
    {"portuguese", {nullptr, nullptr, nullptr, "pt_PT"}, 0x0816, "pt", "PT"},
    {"modifier_dropped", {nullptr, nullptr, nullptr, "fr_FR@euro"}, 0x040C, "fr", "FR"},
    {"language_without_region", {nullptr, nullptr, nullptr, "de"}, 0x0407, "de", "DE"},
    {"unlisted_region_is_the_languages_default",
     {nullptr, nullptr, nullptr, "de_BE.UTF-8"},
     0x0407,
     "de",
     "DE"},
    {"lc_messages_over_lang", {nullptr, nullptr, "fr_CA.UTF-8", "de_DE.UTF-8"}, 0x0C0C, "fr", "CA"},
    {"lc_all_over_all", {nullptr, "ja_JP.UTF-8", "fr_FR", "de_DE"}, 0x0411, "ja", "JP"},
    {"language_list_first", {"pt_BR:pt:en", nullptr, nullptr, "de_DE.UTF-8"}, 0x0416, "pt", "BR"},
    {"language_list_skips_bad_entries", {":x:es_MX", nullptr, nullptr, "de_DE.UTF-8"}, 0x080A, "es", "MX"},
    {"language_ignored_under_c", {"de_DE", nullptr, nullptr, "C"}, 0x007F, "iv", "IV"},
    {"c", {nullptr, nullptr, nullptr, "C"}, 0x007F, "iv", "IV"},
    {"c_utf8", {nullptr, "C.UTF-8", nullptr, "de_DE"}, 0x007F, "iv", "IV"},
    {"posix", {nullptr, nullptr, nullptr, "POSIX"}, 0x007F, "iv", "IV"},
    {"nothing_set", {nullptr, nullptr, nullptr, nullptr}, 0x007F, "iv", "IV"},
    {"empty_values_are_unset", {"", "", "", "it_IT.UTF-8"}, 0x0410, "it", "IT"},
    {"language_without_an_identifier",
     {nullptr, nullptr, nullptr, "eo.UTF-8"},
     LOCALE_CUSTOM_UNSPECIFIED,
     "eo",
     ""},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UserLanguage, ::testing::ValuesIn(kLanguageCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(LocaleInfo, BuffersTypesAndUnknownLocales) {
    char buffer[8];
    // The size needed, with the terminating null.
    EXPECT_EQ(GetLocaleInfoA(0x0416, LOCALE_SISO639LANGNAME, nullptr, 0), 3);
    // Exactly fitting, and one short.
    EXPECT_EQ(GetLocaleInfoA(0x0416, LOCALE_SISO3166CTRYNAME, buffer, 3), 3);
    EXPECT_STREQ(buffer, "BR");
    // Cleared first, so that an error code left by an earlier call cannot pass for this one's.
    SetLastError(0);
    EXPECT_EQ(GetLocaleInfoA(0x0416, LOCALE_SISO3166CTRYNAME, buffer, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // A neutral identifier is the language in its default region.
    EXPECT_EQ(GetLocaleInfoA(MAKELANGID(0x16, SUBLANG_NEUTRAL), LOCALE_SISO3166CTRYNAME, buffer, 8), 3);
    EXPECT_STREQ(buffer, "BR");
    SetLastError(0);
    // This is language 0x16 with region 0x1F. The language is known, but an unknown region in an
    // identifier is refused, while one in the environment falls back to the default.
    EXPECT_EQ(GetLocaleInfoA(0x7C16, LOCALE_SISO639LANGNAME, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    SetLastError(0);
    EXPECT_EQ(GetLocaleInfoA(0x0407, 0x2, buffer, 8), 0);  // LOCALE_SLANGUAGE: not here
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
}

}  // namespace
