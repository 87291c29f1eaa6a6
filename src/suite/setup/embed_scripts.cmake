# Writes OUTPUT, which defines embedded_scripts() as the files SCRIPTS, named by their paths below FOLDER.

set(entries "")
foreach(script IN LISTS SCRIPTS)
  file(RELATIVE_PATH name ${FOLDER} ${script})
  file(READ ${script} text)
  string(APPEND entries "{\"${name}\", R\"script(${text})script\"sv},\n")
endforeach()

file(WRITE ${OUTPUT} "// Generated from database/. Do not edit.
#include \"suite/setup/script.h\"

std::span<const zelvor::suite::Script> zelvor::suite::embedded_scripts() {
using namespace std::string_view_literals;
static constexpr Script scripts[] = {
${entries}};
return scripts;
}
")
