# talvo_program(NAME <DOSNAME> MAIN <main.cpp>) builds one program of the suite
# from <main.cpp> and the folder's library, and installs it.
function(talvo_program)
  cmake_parse_arguments(P "" "NAME;MAIN" "LIBS" ${ARGN})
  add_executable(${P_NAME} ${P_MAIN})
  target_link_libraries(${P_NAME} PRIVATE ${P_LIBS} talvo_core talvo_platform)
  install(TARGETS ${P_NAME} RUNTIME DESTINATION bin)
endfunction()

# talvo_tests(<target> <sources...> [LIBS <libs...>]) builds a GoogleTest binary
# and registers its tests with CTest.
function(talvo_tests target)
  if(NOT TALVO_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${target} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${T_LIBS} talvo_testing talvo_core talvo_platform_testing talvo_platform GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    TALVO_BIN_DIR="${TALVO_BIN_DIR}" TALVO_SOURCE_DIR="${TALVO_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
