#pragma once

#include <string>

// The process's translator. Every thread's Session passes its texts through it.
namespace zelvor::suite {

class Application;
class Context;

// Takes the texts of the language that parameter "Idioma" selects. Only the process's first call does anything.
void load_translations(Context& context);
// A text without a translation comes back unchanged.
std::string translate(Application& application, const std::string& text);

}  // namespace zelvor::suite
