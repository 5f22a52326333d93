# The program loads some libraries only when a run needs them (a workbook,
# a code page to guess), by their sonames. tabvane_load_later(target module
# NAME) gives `target` the headers of the pkg-config module found as
# <module> and the soname of its library as the macro NAME, without linking
# the library. The Debian package then depends on the library's package,
# which Debian names after the soname (libzip.so.4: libzip4), since no
# link to it tells dpkg-shlibdeps.
function(tabvane_load_later target module macro)
  list(GET ${module}_LINK_LIBRARIES 0 library)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
  if(NOT dump MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "${library} states no soname")
  endif()
  set(soname ${CMAKE_MATCH_1})
  target_compile_definitions(${target} PRIVATE ${macro}="${soname}")
  if(NOT soname MATCHES "^(.*)\\.so\\.([0-9]+)$")
    message(FATAL_ERROR "${library} has a soname Debian names no package after: ${soname}")
  endif()
  set(stem ${CMAKE_MATCH_1})
  set(version ${CMAKE_MATCH_2})
  if(stem MATCHES "[0-9]$")
    set(package ${stem}-${version})
  else()
    set(package ${stem}${version})
  endif()
  set_property(GLOBAL APPEND PROPERTY TABVANE_LOADED_LATER ${package})
  target_include_directories(${target} SYSTEM PRIVATE ${${module}_INCLUDE_DIRS})
  target_compile_options(${target} PRIVATE ${${module}_CFLAGS_OTHER})
endfunction()
