#pragma once

#include <string_view>

namespace zelvor::suite {

class Context;

// MODDLE_ALTA: enrols the customer in the course that the product stands for, on the outside learning platform,
// whose link is not installed. It answers nothing, as its callers expect.
void moddle_alta(Context& context, std::string_view id_cliente, std::string_view id_producto);

}  // namespace zelvor::suite
