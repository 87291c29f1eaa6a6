#!/usr/bin/python3
# bench/tryton_chain.py [CHAINS | --serve]
#
# Times the chain of a sale in Tryton, as Debian packages it (tryton-server 6.0, its modules sale, stock,
# account_invoice and account_invoice_stock, and tryton-proteus to drive it), so that the bench's tryton_vs_chain
# sets this program's chain beside it in one sitting: an order of ten lines confirmed, its goods shipped, the invoice
# that the shipment makes posted, and the invoice paid in cash. The company, its chart, taxes, customer and products
# are made first in an SQLite database of its own, outside the time; each chain is then timed from the new order to
# the invoice paid, CHAINS times (11 when not given), and the medians are printed.
#
# Each chain is measured three ways, each as its time and the processor's time of this process meanwhile:
#   whole    the chain through the client, from the new order to the invoice paid;
#   server   every call that the client made of the server (each its own transaction), the lines' on_change among them;
#   commits  the calls that wrote and committed, each from its start to its commit and the tasks that it queued.
# The client's own share is the whole less the server's. The database is a library in the server's process: there is
# no database server apart.
#
# With --serve, which the bench uses to take Tryton's chains in turns with its own, it prints "ready" once the company
# is made, then runs a chain for each line read from its input and prints its six times in ms, in the order above,
# each time before the processor's ("whole whole_processor server server_processor commits commits_processor"), until
# its input ends.
#
# Only Debian's /usr/bin/python3 imports those modules. The server runs in this process (proteus' trytond backend), so
# the times have no network in them; the database is a file, written through to the disk as each transaction commits.

import collections
import datetime
import os
import warnings
import shutil
import statistics
import sys
import tempfile
import time
from decimal import Decimal

LINES = 10

# SQLite cannot alter constraints, which the modules' activation tells of at length.
warnings.simplefilter("ignore", UserWarning)

# Absolute: under a relative folder the server cannot open its database.
folder = os.path.abspath(tempfile.mkdtemp(prefix="tryton-chain-", dir=os.environ.get("TRYTON_CHAIN_FOLDER")))
os.environ["TRYTOND_DATABASE__URI"] = "sqlite://"
os.environ["TRYTOND_DATABASE__PATH"] = folder
os.environ["DB_NAME"] = "chain"
os.environ.pop("DB_CACHE", None)

try:
    from proteus import Model, Wizard
    from proteus.config import _TrytondMethod
    from trytond.transaction import Transaction
    from trytond.modules.account.tests.tools import create_chart, create_fiscalyear, create_tax, get_accounts
    from trytond.modules.account_invoice.tests.tools import create_payment_term, set_fiscalyear_invoice_sequences
    from trytond.modules.company.tests.tools import create_company, get_company
    from trytond.tests.tools import activate_modules
except ImportError as error:
    shutil.rmtree(folder, ignore_errors=True)
    sys.exit(f"Tryton is not installed ({error}): apt-get install tryton-server tryton-modules-sale"
             " tryton-modules-account-invoice-stock tryton-proteus")


Call = collections.namedtuple("Call", "writes wall processor")


class ServerSteps:
    """Every call that the client makes of the server, each its own transaction: its time, its processor's time, and
    whether it writes (and so commits, with the tasks that it queued, which the client runs after its commit)."""

    def __init__(self):
        self.calls = []
        call = _TrytondMethod.__call__
        steps = self

        # As proteus itself tells a call that writes: by its RPC's declaration, or a button.
        def timed(method, *args, **kwargs):
            rpc = method._object.__rpc__.get(method._name)
            writes = not rpc.readonly if rpc else method._name in getattr(method._object, "_buttons", {})
            started, processor = time.perf_counter(), time.process_time()
            try:
                return call(method, *args, **kwargs)
            finally:
                steps.calls.append(Call(writes, (time.perf_counter() - started) * 1000,
                                        (time.process_time() - processor) * 1000))

        _TrytondMethod.__call__ = timed


def progress(text):
    print(text, file=sys.stderr, flush=True)


def make_company():
    """What the chain needs, as the module's own scenarios set it up."""
    # The server sets its own filters when it starts.
    warnings.simplefilter("ignore", UserWarning)
    activate_modules(["sale", "stock", "account_invoice", "account_invoice_stock"])
    create_company()
    company = get_company()
    fiscalyear = set_fiscalyear_invoice_sequences(create_fiscalyear(company))
    fiscalyear.click("create_period")
    create_chart(company)
    accounts = get_accounts(company)

    cash_journal, = Model.get("account.journal").find([("type", "=", "cash")])
    method = Model.get("account.invoice.payment.method")(
        name="Efectivo", journal=cash_journal, credit_account=accounts["cash"], debit_account=accounts["cash"])
    method.save()

    tax = create_tax(Decimal(".21"))
    tax.save()
    category = Model.get("product.category")(name="Ventas", accounting=True)
    category.account_expense = accounts["expense"]
    category.account_revenue = accounts["revenue"]
    category.customer_taxes.append(tax)
    category.save()

    customer = Model.get("party.party")(name="Ferretería del Sur")
    customer.save()
    payment_term = create_payment_term()
    payment_term.save()

    unit, = Model.get("product.uom").find([("name", "=", "Unit")])
    Template = Model.get("product.template")
    products = []
    for n in range(LINES):
        template = Template(name=f"Producto {n + 1}", default_uom=unit, type="goods", salable=True,
                            list_price=Decimal(100 + n), account_category=category)
        template.save()
        products.append(template.products[0])

    # Enough stock for every chain.
    storage, = Model.get("stock.location").find([("code", "=", "STO")])
    inventory = Model.get("stock.inventory")(location=storage)
    for product in products:
        line = inventory.lines.new(product=product)
        line.quantity = 100000.0
        line.expected_quantity = 0.0
    inventory.click("confirm")
    return customer, payment_term, products, method


def chain(customer, payment_term, products, method):
    """An order of ten lines of three units confirmed, shipped, invoiced and paid."""
    Sale = Model.get("sale.sale")
    sale = Sale(party=customer, payment_term=payment_term, invoice_method="shipment", shipment_method="order")
    for product in products:
        line = sale.lines.new()
        line.product = product
        line.quantity = 3.0
    sale.click("quote")
    sale.click("confirm")
    if sale.state != "processing":
        raise RuntimeError(f"The sale is {sale.state}")

    shipment, = sale.shipments
    shipment.click("assign_try")
    shipment.click("pick")
    shipment.click("pack")
    shipment.click("done")
    if shipment.state != "done":
        raise RuntimeError(f"The shipment is {shipment.state}")

    sale.reload()
    invoice, = sale.invoices
    invoice.invoice_date = datetime.date.today()
    invoice.click("post")
    pay = Wizard("account.invoice.pay", [invoice])
    pay.form.payment_method = method
    pay.execute("choice")
    invoice.reload()
    if invoice.state != "paid":
        raise RuntimeError(f"The invoice is {invoice.state}")
    return invoice.total_amount


def durability():
    """How the server's connection commits: its journal and how far each commit is written through to the disk."""
    with Transaction().start(os.environ["DB_NAME"], 0) as transaction:
        cursor = transaction.connection.cursor()
        cursor.execute("PRAGMA journal_mode")
        journal, = cursor.fetchone()
        cursor.execute("PRAGMA synchronous")
        synchronous, = cursor.fetchone()
    # FULL (2) or EXTRA (3) syncs the journal and the file at each commit; NORMAL (1) is durable in WAL mode alone.
    if synchronous < 1 or (synchronous == 1 and journal.lower() != "wal"):
        raise RuntimeError(f"Tryton's commits are not durable: journal {journal}, synchronous {synchronous}")
    return f"journal {journal}, synchronous {synchronous}"


class Spent:
    def __init__(self, wall=0.0, processor=0.0):
        self.wall = wall
        self.processor = processor


def timed_chain(company, steps):
    steps.calls.clear()
    started, processor = time.perf_counter(), time.process_time()
    total = chain(*company)
    whole = Spent((time.perf_counter() - started) * 1000, (time.process_time() - processor) * 1000)
    expected = sum(Decimal(100 + n) * 3 for n in range(LINES)) * Decimal("1.21")
    if total != expected:
        raise RuntimeError(f"The invoice came to {total}, not {expected}")
    server = Spent(sum(c.wall for c in steps.calls), sum(c.processor for c in steps.calls))
    commits = Spent(sum(c.wall for c in steps.calls if c.writes), sum(c.processor for c in steps.calls if c.writes))
    return whole, server, commits


def main():
    serve = sys.argv[1:] == ["--serve"]
    chains = int(sys.argv[1]) if len(sys.argv) > 1 and not serve else 11
    try:
        started = time.perf_counter()
        company = make_company()
        steps = ServerSteps()
        progress(f"Tryton's company made in {time.perf_counter() - started:.1f} s; its database {durability()}")
        if serve:
            print("ready", flush=True)
            for _ in sys.stdin:
                print(" ".join(f"{spent.wall:.3f} {spent.processor:.3f}" for spent in timed_chain(company, steps)),
                      flush=True)
            return
        measures = [timed_chain(company, steps) for _ in range(chains)]
        for n, what in enumerate(["whole", "server", "commits"]):
            walls = [m[n].wall for m in measures]
            processors = [m[n].processor for m in measures]
            progress(f"{what}: " + ", ".join(f"{t:.0f}" for t in walls) + " ms")
            print(f"tryton_chain {what} {statistics.median(walls):.2f} ms,"
                  f" processor {statistics.median(processors):.2f} ms", flush=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
