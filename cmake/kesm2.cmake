# Helpers shared by every component's CMakeLists.txt.

# Every warning fails the build, on both compilers. clang's -Wconversion also takes in -Wsign-conversion,
# which GCC keeps apart for C++: it is turned off so that both compilers hold the code to one rule.
set(KESM2_WARNINGS -Wall -Wextra -Wshadow -Wconversion -Werror)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND KESM2_WARNINGS -Wno-sign-conversion)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 at -O2 and above reports "literal + std::string" as an overlapping memcpy (its bug 105329): the
  # optimised benchmark build would fail on library headers, not on our code.
  list(APPEND KESM2_WARNINGS -Wno-restrict)
endif()

# The checks a test build runs with, for every target of the tree (called once, before the components):
# KESM2_ASSERTS keeps assert() on in an optimised build; KESM2_SANITIZE instruments everything.
macro(kesm2_checks)
  # A program built for use (no sanitizer, no fuzzer) keeps its relative relocations packed: the host's
  # 25,000 of them take 14 KB instead of 600 KB, which the loader reads and keeps in memory at every start.
  # The loader asks for a version mark beside them that GNU ld writes and lld 14 does not, so such a
  # program links with GNU ld.
  include(CheckLinkerFlag)
  set(kesm2_packed_relocs OFF)
  if(NOT KESM2_SANITIZE AND NOT KESM2_FUZZ)
    check_linker_flag(CXX "-fuse-ld=bfd;LINKER:-z,pack-relative-relocs" KESM2_PACKED_RELOCS)
    set(kesm2_packed_relocs ${KESM2_PACKED_RELOCS})
  endif()
  # lld links the big sanitized programs in well under half of ld.bfd's time (tools/setup installs it).
  find_program(KESM2_LLD ld.lld)
  if(kesm2_packed_relocs)
    add_link_options(-fuse-ld=bfd LINKER:-z,pack-relative-relocs)
  elseif(KESM2_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
  if(KESM2_ASSERTS)
    foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
      string(REGEX REPLACE "(^| )-DNDEBUG( |$)" " " CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
      string(REGEX REPLACE "(^| )-DNDEBUG( |$)" " " CMAKE_C_FLAGS_${config} "${CMAKE_C_FLAGS_${config}}")
    endforeach()
  endif()
  if(KESM2_SANITIZE)
    set(kesm2_sanitize -fsanitize=${KESM2_SANITIZE} -fno-omit-frame-pointer)
    if(KESM2_SANITIZE MATCHES "undefined")
      # A report fails the run instead of scrolling past.
      list(APPEND kesm2_sanitize -fno-sanitize-recover=undefined)
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC reads an `extern thread_local` variable through its TLS-init wrapper, whose weak symbol the
        # null check flags on every such read: false reports, so that one check stays off with GCC.
        list(APPEND kesm2_sanitize -fno-sanitize=null)
      endif()
    endif()
    add_compile_options(${kesm2_sanitize})
    add_link_options(${kesm2_sanitize})
    if(KESM2_SANITIZE MATCHES "address")
      # The checked programs are linked at a fixed address. Position-independent, the host applied some
      # 840,000 relocations at each start (most of them the sanitizers' descriptors of every global), a
      # third of its start-up: 870-1,000 ms of CPU against 630-650 linked so, and the tests start it
      # hundreds of times.
      add_link_options(-no-pie)
    endif()
    # Instrumented code takes two to three times as long to optimise; -O1 keeps most of the speed of the
    # code under test for half the compile time (the test programs themselves: see kesm2_test).
    # Line tables (-g1) are all a sanitizer's report needs for its file:line stacks; full -g (variables,
    # types) more than doubles the compile time of the heaviest units under the sanitizers.
    foreach(lang C CXX)
      string(REPLACE "-O2" "-O1" CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
      string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
    endforeach()
  endif()
endmacro()

# kesm2_unity(TARGET SOURCES...): with KESM2_UNITY, TARGET's sources are compiled a batch at a time (one
# unit that includes several .cpp files), so that the headers they share are parsed once a batch. Names at
# file scope (anonymous namespaces, static functions) must therefore be unique across the files of a folder.
# A file that registers something while the program starts (an export, a dump provider) is compiled on its
# own: a program links it from a component's archive only when it uses it, and a batch would bring it in
# with any of its neighbours.
function(kesm2_unity target)
  if(NOT KESM2_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KESM2_UNITY_BATCH})
  foreach(src ${ARGN})
    file(STRINGS ${src} registers REGEX "ExportRegistrar k|ReportWriterExport k|^const Registrar |^const bool kRegistered = " LIMIT_COUNT 1)
    if(registers)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# kesm2_component(NAME [DEPS dep...]): a static library of every .cpp in the calling folder.
function(kesm2_component name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(rel MATCHES "^platform/")
    set_property(GLOBAL APPEND PROPERTY KESM2_PLATFORM_COMPONENTS ${name})
  elseif(rel MATCHES "^kesm2/")
    set_property(GLOBAL APPEND PROPERTY KESM2_LIBRARY_COMPONENTS ${name})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    kesm2_unity(${name} ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${KESM2_WARNINGS})
    target_link_libraries(${name} PUBLIC ${A_DEPS} Threads::Threads)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS} Threads::Threads)
  endif()
endfunction()

# kesm2_test(NAME [THREADS] [COST seconds] [DEPS dep...]): one GoogleTest executable of every .cpp in the
# calling folder. DEPS names the component under test (its own dependencies come with it) and what the tests
# use besides. COST: about how long the program runs in the checked build on two cores, given to the
# programs of a minute or more: without a record of earlier runs (a clean checkout) ctest starts programs in
# the order they were declared, and a long one started last ends the run alone on one core.
# THREADS: the program tests the code that starts threads (rt::start and its callers) or that shares state
# between threads behind locks (the runtime's store, queue, INI files, thread-local settings); it is
# labelled `threads` and belongs to the `threaded-tests` target that the race checker's build makes
# (tools/test), which compiles only what those programs link, and the host program some of them run.
# Programs that start a thread only to see that a setting is the thread's own are not in it: the checked
# build runs them all the same.
function(kesm2_test name)
  cmake_parse_arguments(A "THREADS" "COST" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  kesm2_unity(${name} ${srcs})
  if(KESM2_SANITIZE MATCHES "thread")
    # The race checker sees an order between threads only through code it instruments: the tests' own
    # promises, atomics and joins are part of what it judges, so the test's code keeps the checker. It runs
    # once, unoptimised.
    target_compile_options(${name} PRIVATE -O0)
  elseif(KESM2_SANITIZE)
    # A test's own code runs once: optimising gtest's expanded macros under the sanitizers was most of
    # the build's time, and buys nothing. The address and undefined-behaviour checks are for the code under
    # test, which keeps them (the program links their runtime, and every allocation still goes through
    # it); instrumenting every expanded gtest macro as well cost a third of the test programs' compile time
    # for the one and a sixth for the other. So the test's own code is compiled without the sanitizers'
    # options and without debug information (a failure names its file and line itself).
    set_property(TARGET ${name} PROPERTY COMPILE_OPTIONS "")
    target_compile_options(${name} PRIVATE -O0 -g0)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${KESM2_WARNINGS})
  # kt_main (tests/main): the program's tests run in a temporary folder of their own.
  target_link_libraries(${name} PRIVATE ${A_DEPS} kt_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # The limit catches a hang, never a slow machine: the longest program takes about a minute alone, and a
  # loaded CI machine (or the race checker's build) can make that ten times as long.
  if(KESM2_HOST_BUILD_DIR)
    set(host_build ${KESM2_HOST_BUILD_DIR})
  else()
    set(host_build ${PROJECT_BINARY_DIR})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 1800 ENVIRONMENT
                       "KESM2_SOURCE=${PROJECT_SOURCE_DIR};KESM2_BUILD=${PROJECT_BINARY_DIR};KESM2_HOST_BUILD=${host_build}")
  if(A_COST)
    set_tests_properties(${name} PROPERTIES COST ${A_COST})
  endif()
  if(A_THREADS)
    set_tests_properties(${name} PROPERTIES LABELS threads)
    if(NOT TARGET threaded-tests)
      add_custom_target(threaded-tests)
    endif()
    add_dependencies(threaded-tests ${name})
  endif()
endfunction()

# kesm2_bench(NAME [DEPS dep...]): one Google Benchmark executable of every .cpp in the calling folder.
function(kesm2_bench name)
  if(NOT KESM2_BENCH)
    return()
  endif()
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${KESM2_WARNINGS})
  if(KESM2_SANITIZE MATCHES "address")
    # The checked build only compiles the benchmarks (tools/bench runs them from a Release build of its
    # own): compiled as the test programs are.
    target_compile_options(${name} PRIVATE -O0 -fno-sanitize=address,undefined)
  endif()
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark_main)
endfunction()

# kesm2_link_whole(TARGET): link every static component of the platform and the library whole into TARGET
# (done at the end of the top-level CMakeLists.txt, once all components are known).
function(kesm2_link_whole target)
  set_property(GLOBAL APPEND PROPERTY KESM2_WHOLE_TARGETS ${target})
endfunction()

# kesm2_fuzz(NAME [DEPS dep...]): one libFuzzer executable of every .cpp in the calling folder, with the
# address and undefined-behaviour sanitizers; only with KESM2_FUZZ (clang, through tools/fuzz).
function(kesm2_fuzz name)
  if(NOT KESM2_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${KESM2_WARNINGS} -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()
