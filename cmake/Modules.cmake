# The layers of the code base, lowest first. Each module may use the ones listed in its DEPS.
pp_module(pp_engine src/platform/engine
  DEPS nlohmann_json::nlohmann_json spdlog::spdlog Threads::Threads)
pp_module(pp_storage src/platform/storage DEPS pp_engine)
pp_module(pp_tween src/platform/tween DEPS pp_engine)
pp_module(pp_physics src/platform/physics DEPS pp_engine box2d::box2d)
pp_module(pp_render src/platform/render
  DEPS pp_engine SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image)
pp_module(pp_input src/platform/input DEPS pp_engine pp_physics pp_render)
pp_module(pp_ui src/platform/ui DEPS pp_engine pp_render pp_input pp_device)
pp_module(pp_anim src/platform/anim DEPS pp_engine pp_render pp_ui)
pp_module(pp_sound src/platform/sound DEPS pp_engine SDL2::SDL2 SDL2_mixer::SDL2_mixer)
pp_module(pp_net src/platform/net DEPS pp_engine CURL::libcurl)
pp_module(pp_device src/platform/device DEPS pp_engine pp_storage SDL2::SDL2)

pp_module(pp_sdk src/platform/sdk DEPS pp_engine pp_storage pp_net pp_ui)

set(PP_PLATFORM_MODULES pp_engine pp_storage pp_tween pp_physics pp_render pp_input pp_ui
  pp_anim pp_sound pp_net pp_device pp_sdk)

# The game: one module per folder of src/game, in layer order, lowest first. A module names the
# lower modules it uses; a module defined later cannot be named, so the list stays a ladder. Each
# module sees only its own folder and those of the modules it links (through a folder of its own
# under build/game_include holding one link to the sources), so an include of a higher folder
# does not compile. scripts/check_layers.py checks the same order on the sources (ctest
# "layer_check"), including that src/platform includes nothing of the game.
set(PP_GAME_FOLDERS framework analytics persistence audio monetization widgets skins config session
  character mechanisms props hints hazards city impact screens autoplay)
set(PP_GAME_MODULES "")
function(pp_game_module folder)
  cmake_parse_arguments(G "" "" "DEPS" ${ARGN})
  set(name pp_${folder})
  set(deps "")
  foreach(dep ${G_DEPS})
    if(NOT TARGET pp_${dep})
      message(FATAL_ERROR "game module ${folder}: '${dep}' is not a lower game module")
    endif()
    list(APPEND deps pp_${dep})
  endforeach()
  set(view ${CMAKE_BINARY_DIR}/game_include/${folder})
  file(MAKE_DIRECTORY ${view})
  if(NOT EXISTS ${view}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/game/${folder} ${view}/${folder} SYMBOLIC)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/game/${folder}/*.cpp)
  if(srcs)
    add_library(${name} OBJECT ${srcs})
    target_include_directories(${name} PUBLIC ${view} ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${PINPATH_WARNINGS})
    target_link_libraries(${name} PUBLIC ${deps} ${PP_PLATFORM_MODULES})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${view} ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${deps} ${PP_PLATFORM_MODULES})
  endif()
  set(PP_GAME_MODULES ${PP_GAME_MODULES} ${name} PARENT_SCOPE)
endfunction()

pp_game_module(framework)
pp_game_module(analytics DEPS framework)
pp_game_module(persistence DEPS framework analytics)
pp_game_module(audio DEPS framework persistence)
pp_game_module(monetization DEPS framework persistence)
pp_game_module(widgets DEPS framework audio monetization)
pp_game_module(skins DEPS framework persistence widgets)
pp_game_module(config DEPS framework persistence skins)
pp_game_module(session DEPS framework analytics persistence monetization widgets config)
pp_game_module(character DEPS framework audio skins config session)
pp_game_module(mechanisms DEPS framework audio widgets config session)
pp_game_module(props DEPS framework audio persistence widgets config session mechanisms)
pp_game_module(hints DEPS framework persistence session mechanisms)
pp_game_module(hazards DEPS framework audio session character props)
pp_game_module(city DEPS widgets)
pp_game_module(impact DEPS widgets)
pp_game_module(screens DEPS framework analytics audio monetization persistence widgets skins config
  session character props hints city impact)
pp_game_module(autoplay DEPS framework session character screens)
if(NOT PP_GAME_MODULES STREQUAL "")
  list(TRANSFORM PP_GAME_FOLDERS PREPEND pp_ OUTPUT_VARIABLE _listed)
  if(NOT _listed STREQUAL PP_GAME_MODULES)
    message(FATAL_ERROR "game modules are not defined in PP_GAME_FOLDERS order")
  endif()
endif()
set(PP_ALL_MODULES ${PP_PLATFORM_MODULES} ${PP_GAME_MODULES})
