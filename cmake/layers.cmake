# The layers of QK's libraries, lowest first. A library may use (link, or
# include a header of) only libraries of lower layers, and those of its own
# layer that it links by name. Layers 2 and 3 hold no window: they never reach
# the window side of the toolkit (qk_wx). qk_check_layers() runs at the end
# of the configuration and stops it at the first library out of place; a
# new library must be entered here before it may be used.
#   1 platform   services, processes, UI seams
#   2 base       the compiler library stand-in and the base under the models
#   3 models     formats and display-free cores
#   4 frame      the main frame and its panes, the form painter, and the
#                window libraries beside it that need no frame
#   5 views      views and the UI halves of subsystems
#   6 app        the application and its wiring
set(QK_LAYER_1 qk_platform qk_platform_screen qk_platform_process qk_platform_ui qk_platform_dialogs qk_platform_net qk_shell_widgets)
set(QK_LAYER_2 qk_qlib qk_base)
set(QK_LAYER_3 qk_catalogue qk_projectfile qk_formmodel qk_formtext qk_designer_core qk_formfile qk_properties_core qk_imaging qk_build qk_build_android qk_home qk_imagecore qk_dictcore)
set(QK_LAYER_4 qk_frame qk_formpaint qk_imagewidgets)
set(QK_LAYER_5 qk_editor qk_designer qk_properties qk_imageassist qk_project qk_build_ui qk_build_android_ui qk_options qk_catalogue_panes)
set(QK_LAYER_6 qk_app)
# Toolkit and support targets: not layered themselves.
set(QK_LAYER_FREE qk_wx qk_wx_base)

# The header folder each include prefix names, and the library it belongs to.
set(QK_INCLUDE_PREFIXES
  "platform:qk_platform" "qlib:qk_qlib" "base:qk_base" "catalogue:qk_catalogue"
  "projectfile:qk_projectfile" "formmodel:qk_formmodel" "formfile:qk_formfile" "imaging:qk_imaging"
  "build:qk_build" "frame:qk_frame" "editor:qk_editor" "designer:qk_designer" "properties:qk_properties"
  "imageassist:qk_imageassist" "project:qk_project" "build_ui:qk_build_ui" "options:qk_options"
  "app:qk_app" "catalogue_panes:qk_catalogue_panes" "home:qk_home" "build_android:qk_build_android" "build_android_ui:qk_build_android_ui"
  "formpaint:qk_formpaint" "formtext:qk_formtext" "designcore:qk_designer_core" "propcore:qk_properties_core"
  "imagecore:qk_imagecore" "imagewidgets:qk_imagewidgets" "dictcore:qk_dictcore" "shellwidgets:qk_shell_widgets")

function(_qk_layer_of target out)
  foreach(n 1 2 3 4 5 6)
    if(target IN_LIST QK_LAYER_${n})
      set(${out} ${n} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The qk_ targets a target links, directly (`direct`) and through them (`all`).
function(_qk_links target direct_out all_out)
  set(direct)
  get_target_property(libs ${target} LINK_LIBRARIES)
  get_target_property(ilibs ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib IN LISTS libs ilibs)
    if(lib MATCHES "^qk_" AND TARGET ${lib} AND NOT lib IN_LIST direct)
      list(APPEND direct ${lib})
    endif()
  endforeach()
  set(all ${direct})
  set(queue ${direct})
  while(queue)
    list(POP_FRONT queue next)
    get_target_property(nlibs ${next} INTERFACE_LINK_LIBRARIES)
    get_target_property(type ${next} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(plibs ${next} LINK_LIBRARIES)
      list(APPEND nlibs ${plibs})
    endif()
    foreach(lib IN LISTS nlibs)
      if(lib MATCHES "^qk_" AND TARGET ${lib} AND NOT lib IN_LIST all)
        list(APPEND all ${lib})
        list(APPEND queue ${lib})
      endif()
    endforeach()
  endwhile()
  set(${direct_out} ${direct} PARENT_SCOPE)
  set(${all_out} ${all} PARENT_SCOPE)
endfunction()

# May `target` (layer `layer`, linking `linked`) use `used`? Sets `why` when not.
function(_qk_may_use target layer linked used why_out)
  set(${why_out} "" PARENT_SCOPE)
  if(used STREQUAL target OR used IN_LIST QK_LAYER_FREE)
    return()
  endif()
  _qk_layer_of(${used} used_layer)
  if(NOT used_layer)
    set(${why_out} "uses ${used}, which has no layer in cmake/layers.cmake" PARENT_SCOPE)
  elseif(used_layer GREATER layer)
    set(${why_out} "(layer ${layer}) uses ${used} of the higher layer ${used_layer}" PARENT_SCOPE)
  elseif(used_layer EQUAL layer AND NOT used IN_LIST linked)
    set(${why_out} "uses ${used} of its own layer without linking it" PARENT_SCOPE)
  endif()
endfunction()

function(qk_check_layers)
  set(layered)
  foreach(n 1 2 3 4 5 6)
    list(APPEND layered ${QK_LAYER_${n}})
  endforeach()
  foreach(n 1 2 3 4 5 6)
    foreach(target IN LISTS QK_LAYER_${n})
      if(NOT TARGET ${target})
        continue()
      endif()
      _qk_links(${target} direct all)
      # Links.
      foreach(dep IN LISTS direct)
        _qk_may_use(${target} ${n} "${all}" ${dep} why)
        if(why)
          message(FATAL_ERROR "layer check: ${target} ${why}")
        endif()
      endforeach()
      if(n GREATER 1 AND n LESS 4 AND qk_wx IN_LIST all)
        message(FATAL_ERROR "layer check: ${target} (layer ${n}) reaches the window side of the toolkit (qk_wx)")
      endif()
      # Includes of our own headers, in the target's sources and public headers.
      get_target_property(srcdir ${target} SOURCE_DIR)
      get_target_property(sources ${target} SOURCES)
      get_target_property(incdirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
      set(files)
      foreach(src IN LISTS sources)
        if(NOT IS_ABSOLUTE ${src})
          set(src ${srcdir}/${src})
        endif()
        if(EXISTS ${src} AND src MATCHES "\\.(cpp|h)$" AND NOT src MATCHES "^${CMAKE_BINARY_DIR}")
          list(APPEND files ${src})
        endif()
      endforeach()
      foreach(inc IN LISTS incdirs)
        if(inc MATCHES "^\\$<" OR NOT inc MATCHES "^${CMAKE_SOURCE_DIR}/(ide|platform|qlib)")
          continue()
        endif()
        file(GLOB_RECURSE headers ${inc}/*.h)
        list(APPEND files ${headers})
      endforeach()
      list(REMOVE_DUPLICATES files)
      foreach(file IN LISTS files)
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
        foreach(line IN LISTS lines)
          string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" prefix "${line}")
          set(used "")
          foreach(pair IN LISTS QK_INCLUDE_PREFIXES)
            string(REPLACE ":" ";" kv ${pair})
            list(GET kv 0 key)
            if(key STREQUAL prefix)
              list(GET kv 1 used)
            endif()
          endforeach()
          if(NOT used)
            continue()  # a header of the library's own folder or of a dependency
          endif()
          # The platform prefix spans the platform libraries: any of them will do.
          if(used STREQUAL "qk_platform" AND n GREATER_EQUAL 1)
            continue()
          endif()
          _qk_may_use(${target} ${n} "${all}" ${used} why)
          if(why)
            file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${file})
            message(FATAL_ERROR "layer check: ${target} ${why} (${rel}: ${line})")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  # Libraries nobody has placed.
  _qk_all_targets(${CMAKE_SOURCE_DIR} every)
  foreach(target IN LISTS every)
    get_target_property(type ${target} TYPE)
    if(target MATCHES "^qk_" AND (type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "SHARED_LIBRARY")
       AND NOT target IN_LIST layered AND NOT target MATCHES "^qk_(test|gui|fake)")
      message(FATAL_ERROR "layer check: the library ${target} has no layer in cmake/layers.cmake")
    endif()
  endforeach()
endfunction()

function(_qk_all_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _qk_all_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
