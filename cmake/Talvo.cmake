# talvo_program(NAME <DOSNAME> MAIN <main.cpp>) builds one program of the suite
# from <main.cpp> and the folder's library, and installs it with a lower-case
# link (talvoset -> TALVOSET). The folder's help.txt becomes the program's
# --help text (platform/program_help.h).
function(talvo_program)
  cmake_parse_arguments(P "" "NAME;MAIN" "LIBS" ${ARGN})
  set(HELP_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/help.txt)
  set(HELP_NAME ${P_NAME})
  if(EXISTS ${HELP_SOURCE})
    file(READ ${HELP_SOURCE} HELP_TEXT)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HELP_SOURCE})
  else()
    string(TOLOWER ${P_NAME} lower)
    set(HELP_TEXT "${P_NAME}, a program of the TALVO suite.\nSee: man ${lower}\n")
  endif()
  set(help_cpp ${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}_help_text.cpp)
  configure_file(${TALVO_SOURCE_DIR}/cmake/help_text.cpp.in ${help_cpp} @ONLY)
  add_executable(${P_NAME} ${P_MAIN} ${help_cpp})
  target_link_libraries(${P_NAME} PRIVATE ${P_LIBS} talvo_core talvo_platform)
  # The C++ run-time library is linked in: a program then starts without the
  # loader resolving its symbols, which short runs and each call feel. The C
  # library stays shared, for the clock of the tests.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT TALVO_FUZZ)
    target_link_options(${P_NAME} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  install(TARGETS ${P_NAME} RUNTIME DESTINATION bin)
  # The end-to-end tests wait for every program (tests/CMakeLists.txt).
  set_property(GLOBAL APPEND PROPERTY TALVO_PROGRAM_TARGETS ${P_NAME})
  string(TOLOWER ${P_NAME} lower)
  install(CODE "file(CREATE_LINK ${P_NAME} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${lower}\" SYMBOLIC)")
endfunction()

# talvo_folder_library(<library> [LIBS <libs...>]) builds the folder it is
# called from: every .cpp but main.cpp and the *_test.cpp files into the
# static library <library> (linked with LIBS), and the *_test.cpp files into
# the tests <folder>_tests.
function(talvo_folder_library library)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(_test|/main)\\.cpp$")
  add_library(${library} STATIC ${sources})
  target_include_directories(${library} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${library} PUBLIC ${F_LIBS})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    talvo_tests(${folder}_tests ${tests} LIBS ${library})
  endif()
endfunction()

# talvo_program_folder(<DOSNAME> [LIBS <libs...>]) builds a program folder:
# its library talvo_<folder> (talvo_folder_library, linked with talvo_core
# and LIBS), its tests, and the program <DOSNAME> from main.cpp.
function(talvo_program_folder name)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  talvo_folder_library(talvo_${folder} LIBS ${F_LIBS} talvo_core)
  talvo_program(NAME ${name} MAIN main.cpp LIBS talvo_${folder})
endfunction()

# talvo_test_code(<target>): test code is compiled with the GoogleTest and
# standard headers precompiled once in tests/support, which shortens the
# build. GCC 12 then takes its own library's inlined string copies for out of
# bounds (false alarms that it keeps quiet without the precompiled header), so
# those three warnings are off for test code; program code keeps them.
function(talvo_test_code target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                           -Wno-stringop-overread)
  endif()
endfunction()

# talvo_tests(<target> <sources...> [LIBS <libs...>] [LABELS <labels...>])
# builds a GoogleTest binary and registers its tests with CTest.
function(talvo_tests target)
  if(NOT TALVO_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "LIBS;LABELS" ${ARGN})
  add_executable(${target} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${T_LIBS} talvo_testing talvo_core talvo_platform_testing talvo_platform GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    TALVO_BIN_DIR="${TALVO_BIN_DIR}" TALVO_SOURCE_DIR="${TALVO_SOURCE_DIR}"
    TALVO_CMAKE_COMMAND="${CMAKE_COMMAND}")
  talvo_test_code(${target})
  target_precompile_headers(${target} REUSE_FROM talvo_testing)
  if(T_LABELS)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 LABELS "${T_LABELS}")
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()
