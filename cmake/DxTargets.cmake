# Helpers shared by every folder: one static library per source folder,
# one test program per test folder, our warnings on our code only.

# Warnings stop the project's own builds (scripts/build turns DX_WERROR on);
# a packager's build on another compiler only shows them.
option(DX_WERROR "Treat warnings in our code as errors" OFF)
set(DX_WARNINGS -Wall -Wextra)
if(DX_WERROR)
    list(APPEND DX_WARNINGS -Werror)
endif()
# GCC 12 warns -Wrestrict on plain std::string assignments and "text" + string
# once the optimiser inlines them (GCC bug 105329), at some thirty places of
# ours and of the tests; off for that compiler only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND DX_WARNINGS -Wno-error=restrict -Wno-restrict)
endif()

# dx_library(<name> SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
function(dx_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${DX_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
endfunction()

# dx_test(<name> SOURCES ... DEPS ... [PROPERTIES ...]): a GoogleTest program
# registered with CTest; PROPERTIES are added to every test it holds.
function(dx_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${DX_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} dx_test_support GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${ARG_PROPERTIES})
endfunction()

# dx_add_subdirectories(<dir>): adds every child folder that has a CMakeLists.txt,
# so a new subsystem or layer needs no edit here.
function(dx_add_subdirectories dir)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${dir}/${child} AND EXISTS ${dir}/${child}/CMakeLists.txt)
            add_subdirectory(${dir}/${child})
        endif()
    endforeach()
endfunction()
