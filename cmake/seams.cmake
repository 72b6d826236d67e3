# Libraries and the seams between them.
#
# An interface library holds the declarations of a subsystem that other subsystems call.
# Callers link the interface; the real library, or a double library in tests/doubles,
# implements it (IMPLEMENTS). A program or test suite links one implementation of each
# interface it needs, and every library that links the interface is then linked with that
# implementation: cycles between the subsystems are resolved by CMake, in any order of
# the link line. A missing implementation is a link error; quimbalt_check_seams refuses
# at configure time a target that links two implementations of one interface, and link
# groups.

# The include root of the current folder: a tree in the build that holds that folder
# alone, under its path in the source tree. A library publishes its folder's root, so
# what it compiles against is its own folder and the folders of what it links.
function(_quimbalt_folder_root out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(MAKE_C_IDENTIFIER "${folder}" id)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${id})
  if(NOT EXISTS ${root}/${folder})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# quimbalt_library(name source... [IMPLEMENTS interface...])
function(quimbalt_library name)
  cmake_parse_arguments(L "" "" "IMPLEMENTS" ${ARGN})
  add_library(${name} STATIC ${L_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE ${QUIMBALT_WARNINGS})
  _quimbalt_folder_root(root)
  target_include_directories(${name} PUBLIC ${root})
  # Subsystems call each other both ways: a cycle of libraries is repeated on the link
  # line often enough for a chain of calls through several of them.
  set_property(TARGET ${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
  quimbalt_implements(${name} ${L_IMPLEMENTS})
endfunction()

# quimbalt_interface(name header...): header-only, in the callee's folder.
function(quimbalt_interface name)
  add_library(${name} INTERFACE ${ARGN})
  _quimbalt_folder_root(root)
  target_include_directories(${name} INTERFACE ${root})
  # The implementation that the program or suite being linked chose.
  target_link_libraries(${name} INTERFACE "$<GENEX_EVAL:$<TARGET_PROPERTY:QUIMBALT_IMPL_${name}>>")
endfunction()

# Marks target as an implementation of the interfaces, which it links publicly.
function(quimbalt_implements target)
  if(ARGN)
    target_link_libraries(${target} PUBLIC ${ARGN})
    set_property(TARGET ${target} APPEND PROPERTY QUIMBALT_IMPLEMENTS ${ARGN})
  endif()
endfunction()

function(_quimbalt_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _quimbalt_targets_below(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The libraries of the project that target links, directly or through other libraries.
function(_quimbalt_link_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(items "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND items ${direct})
      endif()
    endif()
    get_target_property(public ${t} INTERFACE_LINK_LIBRARIES)
    if(public)
      list(APPEND items ${public})
    endif()
    foreach(item IN LISTS items)
      if(item MATCHES "LINK_GROUP")
        message(FATAL_ERROR "${target}: link groups hide which library implements a call: ${item}")
      endif()
      if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
        set(item ${CMAKE_MATCH_1})
      endif()
      if(TARGET ${item})
        get_target_property(imported ${item} IMPORTED)
        if(NOT imported)
          list(APPEND todo ${item})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Every target links at most one implementation of each interface; a program or suite
# hands the ones it links to the interfaces.
function(quimbalt_check_seams)
  _quimbalt_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    _quimbalt_link_closure(${target} closure)
    set(apis "")
    foreach(lib IN LISTS closure)
      get_target_property(implemented ${lib} QUIMBALT_IMPLEMENTS)
      if(NOT implemented)
        continue()
      endif()
      foreach(api IN LISTS implemented)
        if(DEFINED impl_${api})
          message(FATAL_ERROR
            "${target} links two implementations of ${api}: ${impl_${api}} and ${lib}; link one of them")
        endif()
        set(impl_${api} ${lib})
        list(APPEND apis ${api})
        if(type STREQUAL "EXECUTABLE")
          set_property(TARGET ${target} PROPERTY QUIMBALT_IMPL_${api} ${lib})
        endif()
      endforeach()
    endforeach()
    foreach(api IN LISTS apis)
      unset(impl_${api})
    endforeach()
  endforeach()
endfunction()
