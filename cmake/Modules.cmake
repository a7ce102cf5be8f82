# The layers of the code base, lowest first. Each module may use the ones listed in its DEPS.
pp_module(pp_engine src/platform/engine
  DEPS nlohmann_json::nlohmann_json spdlog::spdlog Threads::Threads)
pp_module(pp_storage src/platform/storage DEPS pp_engine)
pp_module(pp_tween src/platform/tween DEPS pp_engine)
pp_module(pp_physics src/platform/physics DEPS pp_engine box2d::box2d)
pp_module(pp_render src/platform/render
  DEPS pp_engine pp_tween SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image)
pp_module(pp_input src/platform/input DEPS pp_engine pp_physics pp_render)
pp_module(pp_ui src/platform/ui DEPS pp_engine pp_tween pp_render pp_input)
pp_module(pp_anim src/platform/anim DEPS pp_engine pp_tween pp_render)
pp_module(pp_sound src/platform/sound DEPS pp_engine pp_tween SDL2::SDL2 SDL2_mixer::SDL2_mixer)
pp_module(pp_net src/platform/net DEPS pp_engine CURL::libcurl)
pp_module(pp_device src/platform/device DEPS pp_engine pp_storage SDL2::SDL2)

set(PP_PLATFORM_MODULES pp_engine pp_storage pp_tween pp_physics pp_render pp_input pp_ui
  pp_anim pp_sound pp_net pp_device)

# The game: one module over all of its subsystem folders.
file(GLOB_RECURSE PP_GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/game/*.cpp)
if(PP_GAME_SOURCES)
  add_library(pp_game OBJECT ${PP_GAME_SOURCES})
  target_include_directories(pp_game PUBLIC ${CMAKE_SOURCE_DIR}/src/game ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(pp_game PRIVATE ${PINPATH_WARNINGS})
  target_link_libraries(pp_game PUBLIC ${PP_PLATFORM_MODULES})
  set(PP_ALL_MODULES ${PP_PLATFORM_MODULES} pp_game)
else()
  set(PP_ALL_MODULES ${PP_PLATFORM_MODULES})
endif()
