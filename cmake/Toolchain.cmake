# Compiler and linker settings shared by every target.

set(CMAKE_CXX_FLAGS_DEBUG "-g1")
set(CMAKE_CXX_FLAGS_RELEASE "-O2")

# Designated initialisers leave options at their defaults on purpose. g++ 12 reports overlaps that cannot happen
# inside std::string when it optimises. A name that hides a member or another variable is refused: a parameter named
# as the member it should fill once assigned itself, and the build said nothing.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wshadow -Wno-missing-field-initializers -Wno-restrict)
add_compile_definitions(_GLIBCXX_ASSERTIONS)
add_link_options(LINKER:--no-undefined)

set(ZELVOR_SANITIZE "" CACHE STRING "Value of -fsanitize=, or empty")
if(ZELVOR_SANITIZE)
  add_compile_options(-fsanitize=${ZELVOR_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZELVOR_SANITIZE})
  # Into every program, since the build and the tests also run the tools and zelvor itself.
  add_library(sanitizer_suppressions INTERFACE)
  target_sources(sanitizer_suppressions INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${PROJECT_SOURCE_DIR}/tests/sanitizer_suppressions.cpp>)
  link_libraries(sanitizer_suppressions)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # Relative paths let every checkout share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
