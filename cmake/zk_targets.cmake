# How the folders of the tree make their targets.

# A source named *_win32.cpp (a test: *_win32_test.cpp) is built for
# Windows only, *_posix.cpp (*_posix_test.cpp) everywhere else: the few
# places where the two systems differ.
function(zk_platform_filter var)
  if(WIN32)
    list(FILTER ${var} EXCLUDE REGEX "_posix(_test)?\\.cpp$")
  else()
    list(FILTER ${var} EXCLUDE REGEX "_win32(_test)?\\.cpp$")
  endif()
  set(${var} ${${var}} PARENT_SCOPE)
endfunction()

# The sources of the current folder for this system: every *.cpp but
# main.cpp (a program's own) and those of the other system. A new file in
# the folder is picked up at the next build.
function(zk_folder_sources var)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  zk_platform_filter(sources)
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# A layer: the static library of the current folder's sources, its headers
# included by the folder's path under src/ ("data/loader.h"), linking the
# layers it may use and nothing else.
function(zk_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  zk_folder_sources(sources)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${arg_USES})
endfunction()
