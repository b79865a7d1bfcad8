# Test programs of the Windows build run under wine (the toolchain's
# CMAKE_CROSSCOMPILING_EMULATOR), one CTest test per program: starting wine
# for each of some hundred test cases would take minutes. The wine prefix
# lives in the build folder and is created once, by the first test.

set(ZK_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
set(ZK_WINE_ENVIRONMENT
  WINEPREFIX=${ZK_WINEPREFIX}
  WINEDEBUG=-all
  # The messages in English whatever the locale of the one who runs the
  # tests: wine takes the user's display language from LC_ALL, LC_MESSAGES
  # and LANG (tests/support/english_messages.cpp does the same on Linux).
  LC_ALL= LANGUAGE= LC_MESSAGES=C
  # No Mono or Gecko installer prompts when the prefix is made.
  "WINEDLLOVERRIDES=mscoree=d\;mshtml=d")

find_program(ZK_WINEBOOT wineboot)
add_test(NAME wine_prefix
  COMMAND sh -c "test -f '${ZK_WINEPREFIX}/system.reg' || '${ZK_WINEBOOT}' -i")
set_tests_properties(wine_prefix PROPERTIES
  ENVIRONMENT "${ZK_WINE_ENVIRONMENT}" FIXTURES_SETUP wine TIMEOUT 300)

function(zk_add_wine_test target)
  add_test(NAME ${target} COMMAND ${target} --gtest_color=no)
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "${ZK_WINE_ENVIRONMENT}" FIXTURES_REQUIRED wine TIMEOUT 900)
endfunction()
