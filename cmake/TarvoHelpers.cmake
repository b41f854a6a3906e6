# Shared build helpers. Whatever a folder asks for must be there: a listed
# folder without a CMakeLists.txt, a library without sources or a project
# target that a library or test needs and this build does not have is a
# configure error, never a silently smaller build.

# Warnings for every target of ours.
add_library(tarvo_warnings INTERFACE)
target_compile_options(tarvo_warnings INTERFACE -Wall -Wextra)
add_library(tarvo::warnings ALIAS tarvo_warnings)

include("${CMAKE_CURRENT_LIST_DIR}/TarvoLayers.cmake")

# Add each listed folder. TARVO_SKIP_DIRS lets a build leave out folders that
# nothing else in it needs (the fuzz build leaves out sim and tools); whatever
# needs a left-out folder fails to configure, naming what it misses.
set(TARVO_SKIP_DIRS "" CACHE STRING "Folders (as named to tarvo_add_subdirs) to leave out")
function(tarvo_add_subdirs)
  foreach(dir IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY TARVO_LISTED_DIRS "${dir}")
    if(dir IN_LIST TARVO_SKIP_DIRS)
      message(STATUS "Leaving out ${dir}/ (TARVO_SKIP_DIRS)")
      continue()
    endif()
    if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt is missing")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# Fails the configure when TARVO_SKIP_DIRS names a folder that no
# tarvo_add_subdirs lists (called once every folder is added).
function(tarvo_check_skip_dirs)
  get_property(listed GLOBAL PROPERTY TARVO_LISTED_DIRS)
  foreach(dir IN LISTS TARVO_SKIP_DIRS)
    if(NOT dir IN_LIST listed)
      message(FATAL_ERROR "TARVO_SKIP_DIRS names ${dir}, which is no folder of the build (${listed})")
    endif()
  endforeach()
endfunction()

# tarvo_require(WHAT TARGETS...): fails the configure when a target is missing.
function(tarvo_require what)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "${what} needs ${target}, which this build does not have"
                          " (is its folder in TARVO_SKIP_DIRS, or built only with TARVO_WITH_GUI?)")
    endif()
  endforeach()
endfunction()

# The project's own targets among DEPS (tarvo_*, tarvo-*), which must exist
# when they are named.
function(tarvo_require_project_deps what)
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^tarvo[_-]")
      tarvo_require("${what}" ${dep})
    endif()
  endforeach()
endfunction()

# tarvo_include_root(TARGET SCOPE FOLDER): puts FOLDER of the repository on
# TARGET's include path as "FOLDER/...", through a folder of its own in the
# build tree, so that the repository root (and with it sim/ and tests/) stays
# off the path.
function(tarvo_include_root target scope folder)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${folder}")
  if(NOT IS_SYMLINK "${root}/${folder}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()

# tarvo_glob(OUT DIR PATTERNS...): the files of DIR matching PATTERNS, looked
# at again on every build (a file added or removed re-runs the configure). The
# list is also written to a CMake file of the build tree that the configure
# reads: automoc re-runs whenever a file the configure read changes, so a new
# Q_OBJECT header in an existing build folder is moc'd on the next build.
function(tarvo_glob out dir)
  set(files "")
  foreach(pattern IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${dir}/${pattern}")
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  file(RELATIVE_PATH key "${PROJECT_SOURCE_DIR}" "${dir}")
  string(MAKE_C_IDENTIFIER "${key} ${ARGN}" key)
  list(JOIN files "\n#   " listing)
  set(record "${CMAKE_BINARY_DIR}/source-lists/${key}.cmake")
  file(CONFIGURE OUTPUT "${record}" CONTENT "# The files of ${dir} (${ARGN}):\n#   ${listing}\n")
  include("${record}")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# tarvo_library(NAME SOURCES ... DEPS ...): a static library of one subsystem.
# A library named after a layer (tarvo_<layer>, tarvo_<layer>_qt) may link
# only the layers below it (cmake/layers.txt).
function(tarvo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  tarvo_require_project_deps("${name}" ${ARG_DEPS})
  tarvo_check_layer_deps(${name} ${ARG_DEPS})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE tarvo_warnings)
endfunction()

# tarvo_glob_library(NAME DIR [QT] DEPS ...): a library of every .cpp directly
# in DIR (several developers add files to one folder; nobody edits a source
# list), its headers listed too. QT: with automoc.
function(tarvo_glob_library name dir)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  tarvo_glob(sources "${dir}" "*.cpp" "*.h")
  if(NOT sources MATCHES "\\.cpp(;|$)")
    message(FATAL_ERROR "${name}: no .cpp files in ${dir}")
  endif()
  tarvo_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# tarvo_qt_library(NAME DIR DEPS ...): the Qt part of a subsystem (its dialogs
# and windows) from every .cpp in DIR, with moc; built only with the Qt parts.
function(tarvo_qt_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT TARVO_WITH_GUI)
    return()
  endif()
  tarvo_glob_library(${name} "${dir}" QT DEPS ${ARG_DEPS} tarvo_platform_qt Qt6::Widgets)
endfunction()

# tarvo_test(NAME SOURCES ... DEPS ... LABELS ...): one GoogleTest binary registered with CTest.
function(tarvo_test name)
  cmake_parse_arguments(ARG "QT" "TIMEOUT" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  tarvo_require_project_deps("${name}" ${ARG_DEPS})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main tarvo_warnings)
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${ARG_ENV}")
endfunction()

# tarvo_glob_test(NAME DIR [QT] DEPS ... LABELS ...): one test binary of every
# *_test.cpp in DIR and the helpers in DIR/support. QT: with automoc.
function(tarvo_glob_test name dir)
  cmake_parse_arguments(ARG "QT" "TIMEOUT" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  tarvo_glob(tests "${dir}" "*_test.cpp")
  if(NOT tests)
    message(FATAL_ERROR "${name}: no *_test.cpp files in ${dir}")
  endif()
  tarvo_glob(support "${dir}/support" "*.cpp" "*.h")
  set(extra "")
  if(ARG_TIMEOUT)
    set(extra TIMEOUT ${ARG_TIMEOUT})
  endif()
  if(ARG_QT)
    list(APPEND extra QT)
  endif()
  tarvo_test(${name} SOURCES ${tests} ${support} ${ARG_SOURCES} DEPS ${ARG_DEPS} LABELS ${ARG_LABELS}
             ENV ${ARG_ENV} ${extra})
endfunction()
