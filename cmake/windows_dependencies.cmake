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

# Boost's headers (Beast and Asio for the results server), header-only, from
# Debian's libboost-dev: reached through a folder of the build tree that
# holds nothing but a link to them, for the same reason as above.
set(ZK_BOOST_INCLUDE /usr/include CACHE PATH "Folder holding boost/")
if(NOT EXISTS ${ZK_BOOST_INCLUDE}/boost/beast.hpp)
  message(FATAL_ERROR "No boost/beast.hpp in ${ZK_BOOST_INCLUDE} (Debian package libboost-dev)")
endif()
set(zk_boost_link ${PROJECT_BINARY_DIR}/third_party/boost-include)
file(MAKE_DIRECTORY ${zk_boost_link})
if(NOT EXISTS ${zk_boost_link}/boost)
  file(CREATE_LINK ${ZK_BOOST_INCLUDE}/boost ${zk_boost_link}/boost SYMBOLIC)
endif()
function(zk_boost_headers target)
  target_include_directories(${target} SYSTEM PUBLIC ${zk_boost_link})
endfunction()
