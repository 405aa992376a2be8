#ifndef VELBO_TOOLS_WEB_ASSETS_H
#define VELBO_TOOLS_WEB_ASSETS_H

#include <cstddef>
#include <cstdint>

// The web page's files (web/) and its core (velbo-core.wasm), carried by
// the tools that make pages: made into arrays at build time
// (cmake/embed_web_assets.cmake). A build that makes no page carries them
// empty.
struct WebAsset {
  const std::uint8_t* bytes;
  std::size_t size;
};

extern const WebAsset kWebPageHtml;
extern const WebAsset kWebPageCss;
extern const WebAsset kWebPageJs;
extern const WebAsset kWebCore;

#endif
