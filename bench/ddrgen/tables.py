"""BaseTableCatalog, BaseDirectoryCatalog and RelationshipGraph."""

from . import calc
from .writer import esc

_AUTO_PLAIN = ('\t\t\t\t<AutoEnter allowEditing="True" constant="False" furigana="False" '
               'lookup="False" calculation="False">\n\t\t\t\t\t<ConstantData/>\n\t\t\t\t</AutoEnter>\n')
_AUTO_SERIAL = ('\t\t\t\t<AutoEnter allowEditing="False" constant="False" furigana="False" '
                'lookup="False" calculation="False">\n\t\t\t\t\t<Serial increment="1" nextValue="%d" '
                'generate="OnCreation"/>\n\t\t\t\t\t<ConstantData/>\n\t\t\t\t</AutoEnter>\n')
_AUTO_CALC_OPEN = ('\t\t\t\t<AutoEnter allowEditing="%s" overwriteExistingValue="%s" alwaysEvaluate="False" '
                   'constant="False" furigana="False" lookup="False" calculation="True">\n'
                   '\t\t\t\t\t<ConstantData/>\n')
_VALIDATION = ('\t\t\t\t<Validation message="False" maxLength="False" valuelist="%s" calculation="False" '
               'alwaysValidateCalculation="False" type="%s">\n%s'
               '\t\t\t\t\t<NotEmpty value="%s"/>\n\t\t\t\t\t<Unique value="%s"/>\n'
               '\t\t\t\t\t<Existing value="False"/>\n%s\t\t\t\t\t<StrictValidation value="%s"/>\n'
               '\t\t\t\t</Validation>\n')
_STORAGE = ('\t\t\t\t<Storage autoIndex="True" index="%s" indexLanguage="English" global="%s" '
            'maxRepetition="%d"/>\n')
_INDEXES = ["None"] * 6 + ["Minimal"] * 2 + ["All"] * 2


def _comment(rng, field):
    if rng.random() < 0.7:
        return "\t\t\t\t<Comment/>\n"
    return "\t\t\t\t<Comment>%s of the %s record.</Comment>\n" % (
        esc(field.name), esc(field.table.name.lower()))


def _calc_context(rng, sol, fp, table, to_by_base):
    own = to_by_base.get(table.name, table.name)
    fields = [(own, f, False) for f in table.fields if f.ftype == "Normal"]
    to = next((t for t in fp.tos if t.base is table and t.fileref is None), None)
    for other in (to.links if to else []):
        for f in other.base.data_fields[:6]:
            if f.ftype == "Normal":
                fields.append((other.name, f, True))
    return calc.CalcContext(rng, fields, fp.cfs, sol.globals)


def write_base_tables(w, rng, sol, fp):
    w.w("<BaseTableCatalog>\n")
    to_by_base = {}
    for to in fp.tos:
        if to.fileref is None:
            to_by_base.setdefault(to.base.name, to.name)
    vl_by_field = {}
    for vl in fp.valuelists:
        if vl.field is not None and vl.field.table.file is fp:
            vl_by_field.setdefault(id(vl.field), vl)
    for table in fp.tables:
        ctx = _calc_context(rng, sol, fp, table, to_by_base)
        own = to_by_base.get(table.name, table.name)
        w.w('\t<BaseTable id="%d" records="%d" name="%s">\n\t\t<FieldCatalog>\n'
            % (table.id, int(rng.lognormvariate(6, 2.5)), table.x))
        for f in table.fields:
            w.w(_field_xml(rng, f, table, own, ctx, vl_by_field, fp))
        w.w("\t\t</FieldCatalog>\n\t</BaseTable>\n")
    w.w("</BaseTableCatalog>\n")


def _field_xml(rng, f, table, own, ctx, vl_by_field, fp):
    head = '\t\t\t<Field id="%d" dataType="%s" fieldType="%s" name="%s">\n' % (f.id, f.dtype, f.ftype, f.x)
    if f.ftype == "Calculated":
        toks = calc.tokens(ctx, rng.randint(2, 14)) if ctx.fields else calc.literal("1")
        stored = "True" if rng.random() < 0.4 else "False"
        return (head + calc.calc_xml(toks, "\t\t\t\t", own) + _comment(rng, f)
                + '\t\t\t\t<AutoEnter alwaysEvaluate="False"/>\n'
                + '\t\t\t\t<Storage storeCalculationResults="%s" indexLanguage="English" global="False" '
                  'maxRepetition="1"/>\n' % stored
                + "\t\t\t</Field>\n")
    if f.ftype == "Summary":
        target = rng.choice(table.fields)
        return (head + _comment(rng, f)
                + '\t\t\t\t<SummaryInfo operation="%s" restartForEachSortedGroup="False" '
                  'summarizeRepetition="All">\n\t\t\t\t\t<SummaryField>\n'
                  '\t\t\t\t\t\t<Field table="%s" id="%d" name="%s"/>\n'
                  '\t\t\t\t\t</SummaryField>\n\t\t\t\t</SummaryInfo>\n'
                  % (rng.choice(["Total", "Count", "Average", "Maximum"]), esc(own), target.id, target.x)
                + '\t\t\t\t<Storage indexLanguage="English" global="False" maxRepetition="1"/>\n'
                + "\t\t\t</Field>\n")
    parts = [head, _comment(rng, f)]
    if f is table.pk:
        parts.append(_AUTO_SERIAL % rng.randint(1, 90000))
    elif f.name.startswith("zz_"):
        param = "AccountName" if f.dtype == "Text" else "CurrentTimestamp"
        toks = [(calc.F, "Get"), (calc.N, " ( "), (calc.F, param), (calc.N, " )")]
        parts.append(_AUTO_CALC_OPEN % ("False", "True" if "Modified" in f.name else "False"))
        parts.append(calc.calc_xml(toks, "\t\t\t\t\t", "-"))
        parts.append("\t\t\t\t</AutoEnter>\n")
    elif rng.random() < 0.05 and ctx.fields:
        parts.append(_AUTO_CALC_OPEN % ("True", "False"))
        parts.append(calc.calc_xml(calc.tokens(ctx, rng.randint(1, 6)), "\t\t\t\t\t", "-"))
        parts.append("\t\t\t\t</AutoEnter>\n")
    else:
        parts.append(_AUTO_PLAIN)
    vl = vl_by_field.get(id(f)) if rng.random() < 0.5 else None
    vl_xml = '\t\t\t\t\t<ValueList id="%d" name="%s"/>\n' % (vl.id, vl.x) if vl else ""
    strict = '\t\t\t\t\t<StrictDataType value="Numeric"/>\n' if f is table.pk else ""
    key = "True" if f is table.pk else "False"
    parts.append(_VALIDATION % ("True" if vl else "False", "Always" if f is table.pk else "OnlyDuringDataEntry",
                                strict, key, key, vl_xml, key))
    if f.glob:
        parts.append('\t\t\t\t<Storage indexLanguage="English" global="True" maxRepetition="1"/>\n')
    else:
        index = "All" if (f is table.pk or f.name.startswith("_kf_")) else rng.choice(_INDEXES)
        parts.append(_STORAGE % (index, "False", 1 if rng.random() < 0.97 else rng.randint(2, 12)))
    parts.append("\t\t\t</Field>\n")
    return "".join(parts)


def write_base_directories(w, rng, fp):
    w.w('<BaseDirectoryCatalog>\n\t<Options>\n\t\t<Thumbnails type="Temporary" state="True"/>\n'
        '\t</Options>\n\t<BaseDirectoryList>\n\t\t<BaseDirectory id="0">%s/</BaseDirectory>\n'
        '\t</BaseDirectoryList>\n</BaseDirectoryCatalog>\n' % esc(fp.stem))


def _side(tag, to, cascade_create, cascade_delete, sort_field):
    if sort_field is None:
        sort = '\t\t\t\t<SortList Maintain="True" value="False"/>\n'
    else:
        sort = ('\t\t\t\t<SortList Maintain="True" value="True">\n\t\t\t\t\t<Sort type="Ascending">\n'
                '\t\t\t\t\t\t<PrimaryField>\n\t\t\t\t\t\t\t<Field table="%s" id="%d" name="%s"/>\n'
                '\t\t\t\t\t\t</PrimaryField>\n\t\t\t\t\t</Sort>\n\t\t\t\t</SortList>\n'
                % (to.x, sort_field.id, sort_field.x))
    return ('\t\t\t<%s cascadeCreate="%s" cascadeDelete="%s" name="%s">\n%s\t\t\t</%s>\n'
            % (tag, cascade_create, cascade_delete, to.x, sort, tag))


def write_graph(w, rng, fp):
    w.w("<RelationshipGraph>\n\t<TableList>\n")
    for to in fp.tos:
        if to.fileref is None:
            w.w('\t\t<Table id="%d" color="%s" baseTableId="%d" baseTable="%s" name="%s"/>\n'
                % (to.id, to.color, to.base.id, to.base.x, to.x))
        else:
            w.w('\t\t<Table id="%d" color="%s" baseTableId="%d" baseTable="%s" name="%s">\n'
                '\t\t\t<FileReference id="%d" name="%s"/>\n\t\t</Table>\n'
                % (to.id, to.color, to.base.id, to.base.x, to.x, to.fileref.id, to.fileref.x))
    w.w("\t</TableList>\n\t<RelationshipList>\n")
    for rel in fp.rels:
        create, delete, sort = rel.flags
        sort_field = rng.choice(rel.right.base.fields) if sort else None
        parts = ['\t\t<Relationship id="%d">\n' % rel.id,
                 _side("LeftTable", rel.left, "False", "False", None),
                 _side("RightTable", rel.right, "True" if create else "False",
                       "True" if delete else "False", sort_field),
                 "\t\t\t<JoinPredicateList>\n"]
        for lf, rf, op in rel.preds:
            parts.append('\t\t\t\t<JoinPredicate type="%s">\n\t\t\t\t\t<LeftField>\n'
                         '\t\t\t\t\t\t<Field table="%s" id="%d" name="%s"/>\n\t\t\t\t\t</LeftField>\n'
                         '\t\t\t\t\t<RightField>\n\t\t\t\t\t\t<Field table="%s" id="%d" name="%s"/>\n'
                         '\t\t\t\t\t</RightField>\n\t\t\t\t</JoinPredicate>\n'
                         % (op, rel.left.x, lf.id, lf.x, rel.right.x, rf.id, rf.x))
        parts.append("\t\t\t</JoinPredicateList>\n\t\t</Relationship>\n")
        w.w("".join(parts))
    w.w("\t</RelationshipList>\n</RelationshipGraph>\n")
