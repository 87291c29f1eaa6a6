#include "gallery/scene.h"

namespace zelvor::gallery {
namespace {

const Scenes scenes{
    {"pedidos", from_menu("PEDIDOS"), {choose("?CURRENTTAB", 10)}},
    {"pedidos-suspender", from_menu("PEDIDOS"), {press("?SUSPENDER")}},
    {"pedidos-volver-pendiente", from_menu("PEDIDOS"), {press("?VOLVERPENDIENTE")}},
    {"pedidos-confirmar", from_menu("PEDIDOS:CONFIRMAR"), {press("?TAGONE")}},
    {"pedidos-confirmar-credito", from_menu("PEDIDOS:CONFIRMAR"), {press("?TAGALL"), press("?APROBAR"), answer("Si")}},
    {"pedidos-confirmar-por-entrega", from_menu("PEDIDOS:CONFIRMAR"), {choose("?CURRENTTAB", 7)}},
};

}  // namespace
}  // namespace zelvor::gallery
