# The message catalogues (po/*.po), compiled by msgfmt. On Linux they go to
# locale/LANG/LC_MESSAGES/zerkam15.mo in the build folder, where the programs
# of the build find them, and are installed into share/locale; on Windows
# the Hungarian one is compiled into the programs.
include(GNUInstallDirs)
set(ZK_LANGUAGES hu en)
find_program(ZK_MSGFMT msgfmt REQUIRED)

function(zk_compile_catalogue lang mo)
  get_filename_component(folder ${mo} DIRECTORY)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${ZK_MSGFMT} --check -o ${mo} ${PROJECT_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/${lang}.po
    COMMENT "The ${lang} messages")
endfunction()

function(zk_add_messages text_library)
  if(WIN32)
    set(mo ${PROJECT_BINARY_DIR}/generated/hu.mo)
    set(table ${PROJECT_BINARY_DIR}/generated/messages_hu_mo.inc)
    zk_compile_catalogue(hu ${mo})
    add_custom_command(OUTPUT ${table}
      COMMAND ${CMAKE_COMMAND} -DIN=${mo} -DOUT=${table} -P ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
      DEPENDS ${mo} ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
      COMMENT "The Hungarian messages compiled in")
    target_sources(${text_library} PRIVATE ${table})
    target_include_directories(${text_library} PRIVATE ${PROJECT_BINARY_DIR}/generated)
  else()
    set(catalogues)
    foreach(lang ${ZK_LANGUAGES})
      set(mo ${PROJECT_BINARY_DIR}/locale/${lang}/LC_MESSAGES/zerkam15.mo)
      zk_compile_catalogue(${lang} ${mo})
      list(APPEND catalogues ${mo})
      install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
    endforeach()
    add_custom_target(zk_catalogues ALL DEPENDS ${catalogues})
    add_dependencies(${text_library} zk_catalogues)
    target_compile_definitions(${text_library} PRIVATE ZK_INSTALL_LOCALEDIR="${CMAKE_INSTALL_FULL_LOCALEDIR}")
  endif()
endfunction()
