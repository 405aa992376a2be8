// The web assets of a build that makes no web page (the native tools a
// cross build runs): empty, so that velbo-pack says so.
#include "tools/web_assets.h"

const WebAsset kWebPageHtml{nullptr, 0};
const WebAsset kWebPageCss{nullptr, 0};
const WebAsset kWebPageJs{nullptr, 0};
const WebAsset kWebCore{nullptr, 0};
