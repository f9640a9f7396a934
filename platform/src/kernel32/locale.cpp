// The user's interface language and the ISO names of locales, from the
// environment as desktop programs read it.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// Works out the user's language from the environment and answers two Win32 locale queries against
// a fixed table. Names from the variables are split into ISO codes, then matched to a row to give
// an identifier; GetLocaleInfoA goes the other way, from identifier to row to code. The
// environment is read afresh on each call that needs it, so no locale is cached. Failures of
// GetLocaleInfoA return 0 and leave their reason in the last-error value.
struct KnownLocale {
    LANGID id;
    const char* language;  // ISO 639-1
    const char* region;    // ISO 3166-1
};

// Locales with identifiers of their own. The first row of a language is
// its default region, the one a neutral identifier (sublanguage 0) or an
// unlisted region stands for.
const KnownLocale kLocales[] = {
    {0x0401, "ar", "SA"}, {0x0402, "bg", "BG"}, {0x0403, "ca", "ES"}, {0x0804, "zh", "CN"},
    {0x0404, "zh", "TW"}, {0x0C04, "zh", "HK"}, {0x1004, "zh", "SG"}, {0x0405, "cs", "CZ"},
    {0x0406, "da", "DK"}, {0x0407, "de", "DE"}, {0x0C07, "de", "AT"}, {0x0807, "de", "CH"},
    {0x1007, "de", "LU"}, {0x0408, "el", "GR"}, {0x0409, "en", "US"}, {0x0809, "en", "GB"},
    {0x0C09, "en", "AU"}, {0x1009, "en", "CA"}, {0x1409, "en", "NZ"}, {0x1809, "en", "IE"},
    {0x0C0A, "es", "ES"}, {0x080A, "es", "MX"}, {0x2C0A, "es", "AR"}, {0x040B, "fi", "FI"},
    {0x040C, "fr", "FR"}, {0x080C, "fr", "BE"}, {0x0C0C, "fr", "CA"}, {0x100C, "fr", "CH"},
    {0x140C, "fr", "LU"}, {0x040D, "he", "IL"}, {0x040E, "hu", "HU"}, {0x040F, "is", "IS"},
    {0x0410, "it", "IT"}, {0x0810, "it", "CH"}, {0x0411, "ja", "JP"}, {0x0412, "ko", "KR"},
    {0x0413, "nl", "NL"}, {0x0813, "nl", "BE"}, {0x0414, "nb", "NO"}, {0x0814, "nn", "NO"},
    {0x0415, "pl", "PL"}, {0x0416, "pt", "BR"}, {0x0816, "pt", "PT"}, {0x0418, "ro", "RO"},
    {0x0419, "ru", "RU"}, {0x041A, "hr", "HR"}, {0x041B, "sk", "SK"}, {0x041C, "sq", "AL"},
    {0x041D, "sv", "SE"}, {0x081D, "sv", "FI"}, {0x041E, "th", "TH"}, {0x041F, "tr", "TR"},
    {0x0421, "id", "ID"}, {0x0422, "uk", "UA"}, {0x0423, "be", "BY"}, {0x0424, "sl", "SI"},
    {0x0425, "et", "EE"}, {0x0426, "lv", "LV"}, {0x0427, "lt", "LT"}, {0x0429, "fa", "IR"},
    {0x042A, "vi", "VN"}, {0x042D, "eu", "ES"}, {0x042F, "mk", "MK"}, {0x0436, "af", "ZA"},
    {0x0437, "ka", "GE"}, {0x0439, "hi", "IN"}, {0x043E, "ms", "MY"}, {0x0441, "sw", "KE"},
    {0x0456, "gl", "ES"},
};

// The user's locale as ISO names ("pt", "BR"); both empty for C, POSIX or
// none set.
struct UserLocale {
    std::string language;
    std::string region;
};

// A variable set to the empty string counts as unset, so an empty LC_ALL lets LC_MESSAGES and then
// LANG decide. The order of the names is their priority.
std::string FirstSetVariable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return std::string();
}

bool IsPlainLocale(const std::string& name) {
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// Tests ASCII ranges directly, so the result does not depend on the C library's locale. The case
// changes in ParseLocaleName rely on it, since they flip a bit that is only a case bit in letters.
bool IsLetters(const std::string& text, size_t count) {
    if (text.size() != count) return false;
    for (char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

// "pt_BR.UTF-8@euro" -> pt, BR. A name that is no language code gives none.
UserLocale ParseLocaleName(const std::string& name) {
    UserLocale locale;
    // Encoding and modifier go first, so that only "pt_BR" is left to split at the underscore.
    // Without either, find_first_of gives npos and the whole name stays.
    std::string base = name.substr(0, name.find_first_of(".@"));
    std::string language = base.substr(0, base.find('_'));
    std::string region =
        base.find('_') == std::string::npos ? std::string() : base.substr(base.find('_') + 1);
    // Three-letter codes are accepted too, although the table holds only two-letter ones; such a
    // language ends up with the custom identifier.
    if (!IsLetters(language, 2) && !IsLetters(language, 3)) return locale;
    for (char& c : language) c = static_cast<char>(c | 0x20);
    locale.language = language;
    // A region of another form, such as "419" in "es_419", is dropped while the language is kept,
    // and FindByName then falls back to the first "es" row, 0x0C0A.
    if (IsLetters(region, 2)) {
        for (char& c : region) c = static_cast<char>(c & ~0x20);
        locale.region = region;
    }
    return locale;
}

UserLocale CurrentUserLocale() {
    // LANGUAGE is a list of preferences; it counts only when a locale other
    // than C is in force, as gettext has it.
    std::string messages = FirstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"});
    if (IsPlainLocale(messages)) return UserLocale();
    std::string preferred = FirstSetVariable({"LANGUAGE"});
    for (size_t start = 0; start < preferred.size();) {
        size_t end = preferred.find(':', start);
        if (end == std::string::npos) end = preferred.size();
        UserLocale locale = ParseLocaleName(preferred.substr(start, end - start));
        // Entries that hold no language code, including the empty one in "de::fr", are passed over
        // in favour of the next.
        if (!locale.language.empty()) return locale;
        start = end + 1;
    }
    return ParseLocaleName(messages);
}

const KnownLocale* FindById(LANGID id) {
    for (const KnownLocale& known : kLocales) {
        if (known.id == id) return &known;
    }
    // A neutral identifier names the language alone: its default region.
    if (SUBLANGID(id) == SUBLANG_NEUTRAL) {
        // Runs only after the exact search failed. For 0x0007 the sublanguage is 0 and the primary
        // language 7, so the first row with that primary language, 0x0407, is found; reordering
        // rows would change the answer.
        for (const KnownLocale& known : kLocales) {
            if (PRIMARYLANGID(known.id) == PRIMARYLANGID(id)) return &known;
        }
    }
    return nullptr;
}

const KnownLocale* FindByName(const UserLocale& locale) {
    const KnownLocale* language_only = nullptr;
    for (const KnownLocale& known : kLocales) {
        if (locale.language != known.language) continue;
        if (locale.region == known.region) return &known;
        // Kept as a fallback while the search goes on for the exact region: "de_AT" reaches
        // 0x0C07, whereas "de_LI" or a bare "de" ends with 0x0407.
        if (language_only == nullptr) language_only = &known;
    }
    return language_only;
}

int CopyOut(const std::string& text, LPSTR buffer, int size) {
    // The count includes the terminating null, so "de" needs 3. A size of 0 only asks for that
    // count and leaves the buffer untouched; a buffer too small gets nothing, not a cut string.
    const int needed = static_cast<int>(text.size()) + 1;
    if (size == 0) return needed;
    if (buffer == nullptr || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, text.c_str(), static_cast<size_t>(needed));
    return needed;
}

}  // namespace

LANGID WINAPI GetUserDefaultUILanguage(void) {
    UserLocale user = CurrentUserLocale();
    // C, POSIX, no setting and a name that yields no language code all end here as the invariant
    // locale.
    if (user.language.empty()) return LANGIDFROMLCID(LOCALE_INVARIANT);
    if (const KnownLocale* known = FindByName(user)) return known->id;
    // A language without an identifier of its own, as a supplemental
    // locale is on Windows.
    return static_cast<LANGID>(LOCALE_CUSTOM_UNSPECIFIED);
}

int WINAPI GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR buffer, int size) {
    if (type != LOCALE_SISO639LANGNAME && type != LOCALE_SISO3166CTRYNAME) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    if (size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    LANGID id = LANGIDFROMLCID(locale);
    // Must come before the tests below, because the user's own identifier may itself turn out to
    // be the invariant or the custom one.
    if (locale == LOCALE_USER_DEFAULT || id == LANG_NEUTRAL) id = GetUserDefaultUILanguage();
    const bool language = type == LOCALE_SISO639LANGNAME;
    if (id == LANGIDFROMLCID(LOCALE_INVARIANT)) return CopyOut(language ? "iv" : "IV", buffer, size);
    if (id == LOCALE_CUSTOM_UNSPECIFIED) {
        UserLocale user = CurrentUserLocale();
        // The custom identifier carries no language itself, so it can only mean the user's current
        // locale. It is refused when that locale is empty or has a table row, as it then stands
        // for nothing.
        if (user.language.empty() || FindByName(user) != nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // The region may be empty here, for instance with LANG set to "eo"; the caller then gets
        // an empty string and a count of 1.
        return CopyOut(language ? user.language : user.region, buffer, size);
    }
    const KnownLocale* known = FindById(id);
    if (known == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return CopyOut(language ? known->language : known->region, buffer, size);
}
