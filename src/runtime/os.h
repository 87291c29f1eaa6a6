#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the program needs of the operating system. Failures throw Error.
namespace zelvor::os {

// The program is looked up on the PATH unless it has a slash. No shell ever sees the arguments, and the environment
// that it is given holds no password of the database.
struct Command {
  std::string program;
  std::vector<std::string> arguments;
  // Where it runs; where this program does when blank.
  std::string folder;
};

// Waits, and answers the exit code.
int run(const Command& command);
void start(const Command& command);
// Hands a file or folder to the desktop.
void open_with_desktop(const std::string& path);
// Replaces the desktop's opener, so that tests open nothing; an empty function restores it.
void set_desktop_opener(std::function<void(const std::string& path)> opener);

std::string computer_name();
std::string user_name();
// Empty when it is not set.
std::string environment(const std::string& name);
// The channel that a developer watches: standard error.
void debug_output(std::string_view line);

// TEMP, or else a folder that only this user can enter.
std::string temporary_folder();
// Zelvor's own folders for this user, created when missing. Only this user can enter the data folder.
std::string data_folder();
std::string config_folder();
// The folder of the running program.
std::string program_folder();

bool file_exists(const std::string& path);
// Whether users other than this one may read it, its folders letting them through.
bool others_can_read(const std::string& path);
// With its parents, which only this user can enter; an existing folder is kept as it is.
void create_directory(const std::string& path);
void remove_file(const std::string& path);
std::string read_file(const std::string& path);
// These three make a new file private to this user; a file that was there keeps its permissions.
void write_file(const std::string& path, std::string_view bytes);
// Whole or not at all.
void replace_file(const std::string& path, std::string_view bytes);
void append_to_file(const std::string& path, std::string_view bytes);

}  // namespace zelvor::os
