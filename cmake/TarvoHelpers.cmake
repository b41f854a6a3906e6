# Shared build helpers.

# Warnings for every target of ours.
add_library(tarvo_warnings INTERFACE)
target_compile_options(tarvo_warnings INTERFACE -Wall -Wextra)
add_library(tarvo::warnings ALIAS tarvo_warnings)

# Add each listed folder that has a CMakeLists.txt; lets subsystems land one by one.
# TARVO_SKIP_DIRS lets a developer leave out folders that are mid-work.
set(TARVO_SKIP_DIRS "" CACHE STRING "Folders (as named to tarvo_add_subdirs) to leave out")
function(tarvo_add_subdirs)
  foreach(dir IN LISTS ARGN)
    if(dir IN_LIST TARVO_SKIP_DIRS)
      continue()
    endif()
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# tarvo_library(NAME SOURCES ... DEPS ...): a static library of one subsystem.
function(tarvo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE tarvo_warnings)
endfunction()

# tarvo_test(NAME SOURCES ... DEPS ... LABELS ...): one GoogleTest binary registered with CTest.
function(tarvo_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main tarvo_warnings)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${ARG_ENV}")
endfunction()

# tarvo_glob_library(NAME DIR DEPS ...): a library of every .cpp directly in DIR
# (several developers add files to one folder; nobody edits a source list).
function(tarvo_glob_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  tarvo_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# tarvo_glob_test(NAME DIR DEPS ... LABELS ...): one test binary of every *_test.cpp in DIR.
function(tarvo_glob_test name dir)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS;LABELS;ENV" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*_test.cpp")
  file(GLOB support CONFIGURE_DEPENDS "${dir}/support/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(extra "")
  if(ARG_TIMEOUT)
    set(extra TIMEOUT ${ARG_TIMEOUT})
  endif()
  tarvo_test(${name} SOURCES ${sources} ${support} DEPS ${ARG_DEPS} LABELS ${ARG_LABELS} ENV ${ARG_ENV} ${extra})
endfunction()

# tarvo_qt_library(NAME DIR DEPS ...): the Qt part of a subsystem (its dialogs
# and windows) from every .cpp in DIR, with moc; built only with the Qt parts.
function(tarvo_qt_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT TARVO_WITH_GUI)
    return()
  endif()
  tarvo_glob_library(${name} "${dir}" DEPS ${ARG_DEPS} tarvo_platform_qt Qt6::Widgets)
  if(TARGET ${name})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()
