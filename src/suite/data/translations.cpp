/*
 * Keeps one dictionary for the process, from original text to its translation, and looks texts up
 * in it. The loader fills the map privately and publishes it as a pointer to const, so lookups
 * share a map that no longer changes. Until then, or when the language is Spanish, there is no
 * dictionary and texts pass through as they are.
 */
#include "suite/data/translations.h"

#include <atomic>
#include <memory>
#include <unordered_map>

#include "suite/data/application.h"
#include "suite/data/context.h"
#include "tables/tab_idiomas_trad.h"

namespace zelvor::suite {
namespace {

using Dictionary = std::unordered_map<std::string, std::string>;

struct Translator {
  std::atomic<bool> load_begun = false;
  Shared<std::shared_ptr<const Dictionary>> dictionary;
};

constexpr int spanish = 0;

}  // namespace

void load_translations(Context& context) {
  Translator& translator = context.app.shared<Translator>();
  // The exchange lets one caller through; another returns at once, even while the dictionary is
  // still loading.
  if (translator.load_begun.exchange(true)) return;
  const int language = context.param_int("Idioma") & 0xFF;
  context.glo.id_idioma.set(language);
  if (language == spanish) return;

  auto dictionary = std::make_shared<Dictionary>();
  try {
    for (const auto& row : context.sql.select<TabIdiomasTrad>(col(&TabIdiomasTrad::id_idioma) == language)) {
      // When two rows have the same original text, emplace keeps the first one read.
      if (!row.texto_traducido.empty()) dictionary->emplace(row.texto_origen.str(), row.texto_traducido.str());
    }
  } catch (const db::DatabaseError&) {
    // The windows stay in Spanish; the failure is in the debug log.
  }
  translator.dictionary.set(std::move(dictionary));
}

std::string translate(Application& application, const std::string& text) {
  const auto dictionary = application.shared<Translator>().dictionary.get();
  if (!dictionary) return text;
  const auto found = dictionary->find(clip(text));
  return found == dictionary->end() ? text : found->second;
}

}  // namespace zelvor::suite
