// record_generator FOLDER SCRIPT...
//
// Writes into FOLDER a header for each table that the scripts create, and descriptors.cpp.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "record_generator/cpp_writer.h"
#include "record_generator/schema.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An unchanged file keeps its time, so a change to one table recompiles only the users of that table.
void update_file(const fs::path& path, const std::string& text) {
  if (fs::exists(path) && read_file(path) == text) return;
  if (!(std::ofstream(path) << text << std::flush)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zelvor::generator;
  if (argc < 3) {
    std::cerr << "usage: record_generator FOLDER SCRIPT...\n";
    return 2;
  }
  fs::path current;
  try {
    Schema schema;
    for (int i = 2; i < argc; ++i) schema.read(read_file(current = argv[i]));

    const fs::path folder = current = argv[1];
    fs::create_directories(folder);
    for (const Table& table : schema.tables()) update_file(folder / (table.name + ".h"), record_header(table));
    update_file(folder / "descriptors.cpp", descriptors_source(schema.tables()));
  } catch (const std::exception& error) {
    std::cerr << current.string() << ": " << error.what() << '\n';
    return 1;
  }
}
