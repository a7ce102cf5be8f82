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

# The game: one module per subsystem folder of src/game. They may call each other (the game's
# design is not layered), so an executable links every game module it needs.
set(PP_GAME_MODULES "")
function(pp_game_module folder)
  set(name pp_${folder})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/game/${folder}/*.cpp)
  if(srcs)
    add_library(${name} OBJECT ${srcs})
  else()
    add_library(${name} INTERFACE)
  endif()
  if(srcs)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src/game ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${PINPATH_WARNINGS})
    target_link_libraries(${name} PUBLIC ${PP_PLATFORM_MODULES})
  else()
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src/game ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${PP_PLATFORM_MODULES})
  endif()
  set(PP_GAME_MODULES ${PP_GAME_MODULES} ${name} PARENT_SCOPE)
endfunction()

foreach(folder framework persistence level mechanisms hazards screens skins monetization analytics
    city impact audio)
  pp_game_module(${folder})
endforeach()
set(PP_ALL_MODULES ${PP_PLATFORM_MODULES} ${PP_GAME_MODULES})
