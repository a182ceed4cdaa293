/*
 * Reads the translation files into one table with a row per key and a column per language, and
 * checks the same files for faults. Load builds the rows from the English template first, then
 * lets each translation fill its column only where the English matches and the language covers the
 * key. GameTexts loads a folder once and keeps the catalogue, so Find can hand out views into it.
 * CheckTextFiles shares the coverage rules but reads the files itself and reports entries that
 * Load would skip silently.
 */
#include "game/text/TextCatalog.h"

#include <charconv>
#include <memory>
#include <mutex>
#include <set>

#include "engine/app/Application.h"
#include "engine/content/PoFile.h"
#include "engine/core/Log.h"
#include "engine/device/AppInfo.h"

namespace game::text {

namespace {

constexpr int kTextFieldCount = 61;  // Text1 .. Text61; then the two quotations

// The number of a "TextN" field (1..61), 62 and 63 for the two quotations, 0 otherwise.
int FieldNumber(std::string_view key) {
  if (key == "NO_translate1") return kTextFieldCount + 1;
  if (key == "NO_translate2") return kTextFieldCount + 2;
  // The size test comes first so that key[4] exists. A leading zero is refused, so "Text07" is no
  // alias of "Text7".
  if (key.size() < 5 || key.substr(0, 4) != "Text" || key[4] == '0') return 0;
  int n = 0;
  const auto [end, fault] = std::from_chars(key.data() + 4, key.data() + key.size(), n);
  // The digits must run to the end of the key: "Text12x" stops early, "Text62" is above the range
  // and "Text-3" is below 1, so all three give 0.
  if (fault != std::errc() || end != key.data() + key.size() || n < 1 || n > kTextFieldCount) return 0;
  return n;
}

bool IsUtf8(const engine::PoFile& file) {
  const std::string type = engine::PoHeaderField(file.header, "Content-Type");
  return type.find("charset=UTF-8") != std::string::npos || type.find("charset=utf-8") != std::string::npos;
}

// Whether `language` translates `key` (every phrase; the coverage for fields).
bool Translates(std::string_view language, std::string_view key) {
  return IsMessageField(key) ? TranslatesField(language, key) : true;
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

const std::array<LanguageFile, kLanguageCount>& LanguageFiles() {
  static const std::array<LanguageFile, kLanguageCount> files{{
      {"English", "en.pot"},
      {"Russian", "ru.po"},
      {"German", "de.po"},
      {"Turkish", "tr.po"},
      {"Spanish", "es.po"},
      {"Japanese", "ja.po"},
  }};
  return files;
}

size_t LanguageIndex(std::string_view language) {
  const auto& files = LanguageFiles();
  // Starts at 1 because 0 is both English and the answer for an unknown name.
  for (size_t i = 1; i < files.size(); ++i)
    if (files[i].language == language) return i;
  return 0;
}

bool IsMessageField(std::string_view key) { return FieldNumber(key) != 0; }

// The ranges are field numbers, with the quotations at 62 and 63. Spanish stops at 56 and so keeps
// both quotations in English, while German takes them; Japanese leaves out 29 to 35, 43 and
// everything above 56.
bool TranslatesField(std::string_view language, std::string_view field) {
  const int n = FieldNumber(field);
  if (n == 0) return false;
  const bool quotation = n > kTextFieldCount;
  if (language == "Russian") return true;
  if (language == "German" || language == "Turkish") return n <= 56 || quotation;
  if (language == "Spanish") return n <= 56;
  if (language == "Japanese") return n <= 28 || (n >= 36 && n <= 42) || (n >= 44 && n <= 56);
  return false;
}

TextCatalog TextCatalog::Load(const std::string& textDir, std::vector<std::string>& errors) {
  TextCatalog catalog;
  const auto& files = LanguageFiles();
  // The template has to be at index 0: rows are created from it alone, and the later files are
  // compared with its English text.
  for (size_t i = 0; i < files.size(); ++i) {
    engine::PoFile file;
    std::string error;
    if (!engine::ReadPoFile(textDir + "/" + std::string(files[i].file), file, error)) {
      errors.push_back(error);
      continue;
    }
    for (const engine::PoEntry& entry : file.entries) {
      if (entry.context.empty()) continue;
      if (i == 0) {
        catalog.texts_[entry.context][0] = entry.id;
        continue;
      }
      auto row = catalog.texts_.find(entry.context);
      // A translation counts only for the English text it was made from, as in gettext.
      if (row == catalog.texts_.end() || row->second[0] != entry.id) continue;
      // A skipped entry leaves its column as it was, normally empty, and Find answers an empty
      // column with the English text.
      if (entry.fuzzy || entry.text.empty() || !Translates(files[i].language, entry.context)) continue;
      row->second[i] = entry.text;
    }
  }
  return catalog;
}

// The view points into this catalogue and is valid only as long as the catalogue lives. An index
// of 6 or more reads the English column.
std::string_view TextCatalog::Find(std::string_view key, size_t languageIndex) const {
  auto row = texts_.find(key);
  if (row == texts_.end()) return {};
  const std::string& own = row->second[languageIndex < kLanguageCount ? languageIndex : 0];
  return own.empty() ? std::string_view(row->second[0]) : std::string_view(own);
}

const TextCatalog& GameTexts() {
  static std::mutex mutex;
  // Catalogues stay alive once read, so texts handed out earlier stay valid.
  static std::map<std::string, std::unique_ptr<TextCatalog>> loaded;
  std::string dir = engine::AppInfo::ContentDir();
  if (dir.empty()) dir = engine::FindContentDir("");
  dir += "/text";
  // Held through the load, so two threads asking at once do not both read the files.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = loaded.find(dir);
  if (it != loaded.end()) return *it->second;
  std::vector<std::string> errors;
  auto catalog = std::make_unique<TextCatalog>(TextCatalog::Load(dir, errors));
  for (const std::string& e : errors)
    engine::Log::Error(e + "; its texts show in English until the file is restored (reinstall the game)");
  // Stored even when files failed, so the errors are logged once per folder and the files are not
  // tried again in this run.
  return *loaded.emplace(dir, std::move(catalog)).first->second;
}

void CheckTextFiles(const std::string& textDir, std::vector<std::string>& errors) {
  const auto& files = LanguageFiles();
  const std::string templatePath = textDir + "/" + std::string(files[0].file);
  engine::PoFile english;
  std::string error;
  if (!engine::ReadPoFile(templatePath, english, error)) {
    errors.push_back(error);
    return;
  }
  // Keys of the template, with their English texts.
  std::map<std::string, std::string, std::less<>> source;
  // Runs the checks common to the template and the translations. It passes eachEntry just the
  // first entry of a key, so a repeated key gives one report and no follow-ups.
  auto checkFile = [&](const std::string& path, const engine::PoFile& file, auto&& eachEntry) {
    if (!IsUtf8(file)) errors.push_back(path + ": the header must say \"Content-Type: text/plain; charset=UTF-8\"");
    std::set<std::string, std::less<>> seen;
    for (const engine::PoEntry& entry : file.entries) {
      const std::string at = path + ": line " + std::to_string(entry.line) + ": ";
      if (entry.context.empty()) {
        errors.push_back(at + "an entry without msgctxt; every text needs its key there");
      } else if (!seen.insert(entry.context).second) {
        errors.push_back(at + "key " + Quoted(entry.context) + " a second time");
      } else {
        eachEntry(at, entry);
      }
    }
    return seen;
  };
  checkFile(templatePath, english, [&](const std::string& at, const engine::PoEntry& entry) {
    if (entry.id.empty()) errors.push_back(at + Quoted(entry.context) + " has no English text in msgid");
    if (!entry.text.empty())
      errors.push_back(at + Quoted(entry.context) + ": leave msgstr empty in the template (the English text is msgid)");
    source[entry.context] = entry.id;
  });
  // Numbers 62 and 63 become "NO_translate1" and "NO_translate2".
  for (int n = 1; n <= kTextFieldCount + 2; ++n) {
    const std::string field =
        n <= kTextFieldCount ? "Text" + std::to_string(n) : "NO_translate" + std::to_string(n - kTextFieldCount);
    if (!source.count(field)) errors.push_back(templatePath + ": message field " + Quoted(field) + " is missing");
  }

  for (size_t i = 1; i < files.size(); ++i) {
    const std::string path = textDir + "/" + std::string(files[i].file);
    const std::string_view language = files[i].language;
    engine::PoFile file;
    if (!engine::ReadPoFile(path, file, error)) {
      errors.push_back(error);
      continue;
    }
    std::set<std::string, std::less<>> translated;
    checkFile(path, file, [&](const std::string& at, const engine::PoEntry& entry) {
      auto known = source.find(entry.context);
      if (known == source.end()) {
        errors.push_back(at + "extra key " + Quoted(entry.context) + ": en.pot has no such text (add it there first)");
        return;
      }
      if (entry.id != known->second) {
        errors.push_back(at + Quoted(entry.context) +
                         ": msgid differs from the English text in en.pot (copy the new English text into msgid "
                         "and translate it again, or run msgmerge)");
        translated.insert(entry.context);  // reported once, not again as missing
        return;
      }
      // The same test as in Load, so a fuzzy entry of a covered key is reported as missing below.
      const bool has = !entry.text.empty() && !entry.fuzzy;
      if (has && !Translates(language, entry.context))
        errors.push_back(at + "extra key " + Quoted(entry.context) + ": stays English in " + std::string(language) +
                         "; leave its msgstr empty");
      if (has) translated.insert(entry.context);
    });
    // Walks the template's keys, since a key absent from the file has no entry to visit above. A
    // field outside the coverage, such as "Text57" in Spanish, is not reported as missing.
    for (const auto& [key, text] : source) {
      if (Translates(language, key) && !translated.count(key))
        errors.push_back(path + ": missing key " + Quoted(key) + ": no " + std::string(language) +
                         " text (fill its msgstr and clear any fuzzy mark" +
                         (IsMessageField(key) ? "" : "; every language has each phrase") + ")");
    }
  }
}

}  // namespace game::text
