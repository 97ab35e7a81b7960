# lk_engine_module(NAME SOURCES... DEPS ...): one static library per engine module.
function(lk_engine_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(lk_${name} STATIC ${ARG_SOURCES})
    target_include_directories(lk_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(lk_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    set_property(GLOBAL APPEND PROPERTY LK_LINKED_IN_WHOLE lk_${name})
endfunction()

# Behaviour classes register themselves from static initialisers that nothing else references,
# so executables that load content must take every object of the engine and game libraries.
# lk_everything carries that; it is defined once all libraries exist (top-level CMakeLists).
function(lk_define_everything)
    get_property(libs GLOBAL PROPERTY LK_LINKED_IN_WHOLE)
    add_library(lk_everything INTERFACE)
    set(whole "")
    foreach(lib IN LISTS libs)
        list(APPEND whole "$<TARGET_FILE:${lib}>")
    endforeach()
    target_link_options(lk_everything INTERFACE "LINKER:--whole-archive" ${whole} "LINKER:--no-whole-archive")
    target_link_libraries(lk_everything INTERFACE ${libs})
endfunction()

# lk_test(NAME SOURCES... LIBS ...): a GoogleTest binary run from the source tree.
function(lk_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()

# lk_bench(NAME SOURCES... LIBS ...): a Google Benchmark binary (not run by ctest).
function(lk_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Subfolders that hold a CMakeLists.txt, so modules can be added without touching their parent.
function(lk_add_subdirectories)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
    foreach(child IN LISTS children)
        if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
            add_subdirectory("${child}")
        endif()
    endforeach()
endfunction()
