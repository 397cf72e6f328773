// The contacts list's part of the example: what the list offers beyond
// showing the host's array, and the script's steps over it.
#ifndef VESTROL_EXAMPLE_CONTACTOS_GUION_H
#define VESTROL_EXAMPLE_CONTACTOS_GUION_H

#include <vestrol/lista.h>

struct contacto_t {
    wchar_t *nombre;
    ubulong llamadas;
    double saldo;
    ubulong tipo;    // an index of contactos_tipos
    UBBOOL favorito;
};

// Columns of the list.
enum { CONTACTOS_NOMBRE = 0, CONTACTOS_LLAMADAS = 1, CONTACTOS_SALDO = 2, CONTACTOS_TIPO = 3, CONTACTOS_FAVORITO = 4 };

// The kinds of contact the drop-down column offers.
extern const wchar_t *const contactos_tipos[3];

// The columns' ids and the multiple-assignment manager (a contact's balance
// copied to others).
void contactos_prepara_lista(Lista_t *lista);
// Queues the user's reordering of the columns in the list's order dialog
// (saved when the dialog closes, restored when the list opens again).
void contactos_encola_orden(Lista_t *lista);
// Queues the steps the user takes on the list: the saved column order shown,
// a type-ahead search, typed cells (one refused), a kind chosen in a
// drop-down cell and a check ticked, the totals row, a sort, a filter, a
// multiple assignment, two rows copied and pasted, and the names column
// copied to the system clipboard and read back at the end.
void contactos_encola_guion(Lista_t *lista);

#endif
