# What the cross build for Windows takes from the build machine instead of
# find_package: GoogleTest built from its Debian sources with the same
# compiler, and the header-only nlohmann JSON library.

set(ZK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources, built along for the Windows tests")
if(NOT EXISTS ${ZK_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${ZK_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${ZK_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# The folder that holds nlohmann/json.hpp. Only that folder is copied into
# the build tree: the Linux include directory itself must not reach the
# Windows compiler.
set(ZK_NLOHMANN_INCLUDE /usr/include CACHE PATH "Folder holding nlohmann/json.hpp")
if(NOT EXISTS ${ZK_NLOHMANN_INCLUDE}/nlohmann/json.hpp)
  message(FATAL_ERROR "No nlohmann/json.hpp in ${ZK_NLOHMANN_INCLUDE} (Debian package nlohmann-json3-dev)")
endif()
set(zk_nlohmann_copy ${PROJECT_BINARY_DIR}/third_party/include)
file(COPY ${ZK_NLOHMANN_INCLUDE}/nlohmann DESTINATION ${zk_nlohmann_copy})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${zk_nlohmann_copy})
